#!/usr/bin/env bash
# Tests that one commit builds the same Windows packages wherever it is checked out: the zip and the
# installer that scripts/build-windows left in CHECKOUT/build/windows/ are compared by SHA-256 with
# those of a second build from a fresh clone of the same content, in a folder of another name and
# made at another time (Qt for Windows comes from the same cache, as it is built once for all
# checkouts). Where they differ, the files of the two zips that differ are named. Checked too, on the
# first zip: the two fonts are the files of the versions the build names (family, style and version
# of each font's naming table), and no shipped file holds the path of the checkout, of the build's
# cache folder or of the home folder.
#
#   tests/windows/reproducible_test.sh [CHECKOUT]     (default: this checkout)
#
# Runs on the machine scripts/build-windows runs on (which enters its Debian 13 system itself).
# The second checkout is CHECKOUT's tracked files as they are, committed or not; untracked files are
# not in it, so they must not change the build.
set -euo pipefail
here=$(realpath "$(dirname "$0")/../..")
checkout=$(realpath "${1:-$here}")
name=reproducible_test

fail() { echo "$name: FAIL: $*" >&2; exit 1; }
note() { echo "$name: $*"; }

cd "$checkout"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt 2>/dev/null || true)
[ -n "$version" ] || fail "no Windows build in $checkout/build/windows: run scripts/build-windows first"
packages=("Tagwender-$version-win64.zip" "Tagwender-$version-win64.exe")
for package in "${packages[@]}"; do
  [ -f "build/windows/$package" ] || fail "no $package in $checkout/build/windows: run scripts/build-windows first"
done

work=$checkout/build/reproducible
rm -rf "$work"
mkdir -p "$work"

# The fonts and the paths, on the first zip.
unzip -q "build/windows/${packages[0]}" -d "$work/first"
fonts=$work/first/Tagwender-$version-win64/fonts
for expected in "DejaVuSans.ttf|DejaVu Sans|Book|Version 2.37" \
                "LiberationSans-Bold.ttf|Liberation Sans|Bold|Version 2.1.5"; do
  file=${expected%%|*}
  names=$(python3 "$here/tools/font_names.py" "$fonts/$file" | paste -sd '|') ||
    fail "fonts/$file is no font the naming table can be read of"
  [ "$file|$names" = "$expected" ] || fail "fonts/$file is '$names', not '${expected#*|}'"
done
note "the fonts are DejaVu Sans Book 2.37 and Liberation Sans Bold 2.1.5"
cache=$(realpath -m "${XDG_CACHE_HOME:-$HOME/.cache}")
found=$(grep -rlaF -e "$checkout" -e "$cache" -e "$HOME/" "$work/first" || true)
[ -z "$found" ] || fail "shipped files hold the checkout's, the cache's or the home's path: ${found//$work\/first\//}"
note "no shipped file holds $checkout, $cache or $HOME/"

# The second build, from a clone of the tracked files as they are now, at the same commit time;
# the first is of that commit where its files carry that time.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
built=$(stat -c %Y "$work/first/Tagwender-$version-win64/tagwender.exe")
[ "$built" = "$SOURCE_DATE_EPOCH" ] ||
  fail "the zip in build/windows carries the time $built, not $SOURCE_DATE_EPOCH of this commit: run scripts/build-windows first"
git clone -q --no-local . "$work/second-checkout"
git -C "$work/second-checkout" checkout -q --detach "$(git rev-parse HEAD)"
git diff --binary HEAD | git -C "$work/second-checkout" apply --allow-empty
log=$work/second-build.log
(cd "$work/second-checkout" && scripts/build-windows) >"$log" 2>&1 ||
  { tail -n 40 "$log" >&2; fail "the second build failed ($log)"; }

differ=()
for package in "${packages[@]}"; do
  first=$(sha256sum <"build/windows/$package" | cut -d' ' -f1)
  second=$(sha256sum <"$work/second-checkout/build/windows/$package" | cut -d' ' -f1)
  note "$package: $first (this checkout), $second (the second)"
  [ "$first" = "$second" ] || differ+=("$package")
done
if [ ${#differ[@]} -gt 0 ]; then
  unzip -q "$work/second-checkout/build/windows/${packages[0]}" -d "$work/second"
  files=$(diff -rq "$work/first" "$work/second" 2>&1 | sed "s#$work/##g" || true)
  fail "${differ[*]} differ between two builds of one commit; files of the zips that differ: ${files:-none}"
fi
rm -rf "$work"
note "two checkouts of one commit build the same zip and installer"
