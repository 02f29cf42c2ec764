#!/usr/bin/env bash
# scripts/run-checks on folders of checks of its own: all passing; one failing, which stops the
# run and is named; one that has lost its run bit, which fails the run instead of being skipped;
# checks left out by TAGWENDER_SKIP_CHECKS, which are named, and a name there that is no check.
set -euo pipefail
# The suite may run under a run-checks that leaves checks of its own folder out.
unset TAGWENDER_SKIP_CHECKS
run_checks=$(cd "$(dirname "$0")/../.." && pwd)/scripts/run-checks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Makes folder $1 with one check per further argument: NAME:pass, NAME:fail or NAME:plain (no run bit).
make_checks() {
  local folder=$work/$1 entry
  shift
  mkdir -p "$folder"
  for entry in "$@"; do
    local name=${entry%%:*} kind=${entry#*:}
    printf '#!/bin/sh\necho ran >>"%s/ran"\nexit %d\n' "$folder" "$([ "$kind" = fail ] && echo 1 || echo 0)" \
      >"$folder/$name"
    [ "$kind" = plain ] || chmod +x "$folder/$name"
  done
  echo "$folder"
}

# Runs run-checks on folder $1; expects exit code $2, a last line of its output matching $3, and $4
# checks run. $5, where given, is TAGWENDER_SKIP_CHECKS.
expect() {
  local folder=$1 code=$2 last=$3 ran=$4 skip=${5:-} out got=0
  out=$(TAGWENDER_SKIP_CHECKS=$skip "$run_checks" "$folder" 2>&1) || got=$?
  [ "$got" -eq "$code" ] || fail "$(basename "$folder"): exit code $got, expected $code: $out"
  [[ $(tail -n 1 <<<"$out") == $last ]] || fail "$(basename "$folder"): last line $(tail -n 1 <<<"$out")"
  [ "$(cat "$folder/ran" 2>/dev/null | wc -l)" -eq "$ran" ] || fail "$(basename "$folder"): not $ran checks ran"
  echo "$(basename "$folder"): $(tail -n 1 <<<"$out")"
}

expect "$(make_checks all 10-a:pass 20-b:pass)" 0 "checks: 2 of 2 passed, 0 failed" 2
expect "$(make_checks failing 10-a:pass 20-b:fail 30-c:pass)" 1 \
  "checks: 1 of 3 passed, 1 failed (20-b), 1 not run" 2
expect "$(make_checks plain 10-a:pass 20-b:plain 30-c:pass)" 1 \
  "checks: 1 of 3 passed, 1 failed (20-b), 1 not run" 1
expect "$(make_checks left-out 10-a:pass 20-b:fail 30-c:pass)" 0 \
  "checks: 2 of 2 passed, 0 failed; left out as TAGWENDER_SKIP_CHECKS asks: 20-b" 2 "20-b"
expect "$(make_checks left-out-unknown 10-a:pass)" 1 \
  "checks: TAGWENDER_SKIP_CHECKS names 20-b, which is no check in *" 0 "20-b"
