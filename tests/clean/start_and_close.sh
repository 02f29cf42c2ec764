#!/usr/bin/env bash
# Runs the given command (scripts/start, or the installed tagwender) under the X server of $DISPLAY,
# waits until the main window "Tagwender" is shown and drawn, clicks its Close button with a real
# pointer click and checks that the program then ends with exit code 0. Prints how long the window
# took to come. Meant to run under xvfb-run with no window manager, where the window's client area
# starts at its top-left corner.
#
#   tests/clean/start_and_close.sh [--wait SECONDS] COMMAND [ARG...]
#
# The command's output goes to stderr as it comes. Exits 0 when all of that held, 1 otherwise.
set -euo pipefail

wait_for=1800
if [ "${1:-}" = --wait ]; then
  wait_for=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [--wait SECONDS] COMMAND [ARG...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "start-and-close: no DISPLAY" >&2; exit 1; }

# The Close button's centre in the main window (the button is 89 x 33 at 208,208 of the client
# area, which starts below the 21 pixels of the menu bar).
close_x=252
close_y=$((224 + 21))

fail() {
  echo "start-and-close: FAIL: $*" >&2
  exit 1
}

start=$(date +%s.%N)
"$@" >&2 &
pid=$!
trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT

window=
deadline=$(($(date +%s) + wait_for))
while [ -z "$window" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    code=0
    wait "$pid" || code=$?
    fail "'$*' ended with code $code before its window was shown"
  fi
  [ "$(date +%s)" -lt "$deadline" ] || fail "no window 'Tagwender' after $wait_for s"
  window=$(xdotool search --onlyvisible --name '^Tagwender$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] || sleep 0.2
done
shown=$(date +%s.%N)

# Drawn: the window's picture holds the colours of its controls, not one flat fill.
colours=0
for _ in $(seq 50); do
  colours=$(import -window "$window" -format '%k' info: 2>/dev/null || echo 0)
  [ "$colours" -gt 2 ] && break
  sleep 0.2
done
[ "$colours" -gt 2 ] || fail "the window 'Tagwender' ($window) shows $colours colours: not drawn"
echo "start-and-close: the window 'Tagwender' was shown after $(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%.1f", b - a }') s and drawn ($colours colours)" >&2

xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running 10 s after a click on its Close button"
code=0
wait "$pid" || code=$?
trap - EXIT
[ "$code" -eq 0 ] || fail "the program ended with code $code after a click on its Close button, expected 0"
echo "start-and-close: closed by its Close button, exit code 0" >&2
