#!/usr/bin/env bash
# Tests the Windows installer under Wine, in a Wine prefix of its own inside a virtual X server with
# openbox (without a window manager Wine takes 2 s to close each window):
#   - the installer run silently (/S) puts the program into the 64-bit Program Files, a Start-menu
#     entry "Tagwender", and an entry with name, version and publisher in the list of installed
#     programs;
#   - the installed program starts by its Start-menu entry's target, shows its main window
#     "Tagwender", answers 1 January 1901 given by keys with the window in Tuesday's teal, and ends
#     with exit code 0 when closed by the window manager;
#   - the uninstaller run silently leaves nothing of the program in the prefix: no file, no folder,
#     no Start-menu entry, no registry key or value that names it.
#
#   tests/windows/installer_test.sh INSTALLER.exe
#
# Needs wine, xvfb-run, openbox, xdotool, x11-apps (xwd) and ImageMagick (scripts/install-deps).
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: tests/windows/installer_test.sh INSTALLER.exe" >&2
  exit 2
fi
installer=$(realpath "$1")

if [ -z "${INSTALLER_TEST_INSIDE:-}" ]; then
  exec env INSTALLER_TEST_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$installer"
fi

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer prompts while the prefix is made: the program needs neither. No menu
# entries and icons of the host's desktop made from the Start menu (Wine's winemenubuilder writes
# them into the user's home, outside the prefix).
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
wm_pid=
app_pid=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "installer_test: FAIL: $*" >&2
  exit 1
}

pass() {
  echo "installer_test: $*"
}

openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# Everything in the prefix's C: drive and registry, to compare after the uninstall.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$1.files"
  cat "$WINEPREFIX"/*.reg >"$1.registry"
}

# Reads one value of the program's entry in the list of installed programs.
uninstall_value() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tagwender' /v "$1" 2>/dev/null |
    tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}

# The colour of the screen's pixel at x, y as "#rrggbb".
pixel() {
  xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

wineboot --init >/dev/null 2>&1
wineserver -w
snapshot "$work/before"

# Install.
wine "$installer" /S
wineserver -w
program_dir="$WINEPREFIX/drive_c/Program Files/Tagwender"
[ -f "$program_dir/tagwender.exe" ] || fail "no tagwender.exe in the 64-bit Program Files"
[ -f "$program_dir/LICENSE.txt" ] || fail "no LICENSE.txt beside the program"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tagwender"
[ -f "$start_menu/Tagwender.lnk" ] || fail "no Start-menu entry Tagwender"
[ "$(uninstall_value DisplayName)" = Tagwender ] || fail "installed programs: no name Tagwender"
version=$(uninstall_value DisplayVersion)
[ -n "$version" ] || fail "installed programs: no version"
[ "$(uninstall_value Publisher)" = Tagwender-Entwickler ] || fail "installed programs: no publisher"
pass "installed: program, Start-menu entry, installed programs' entry (version $version)"

# The Start-menu entry starts the installed program.
{ strings "$start_menu/Tagwender.lnk"; strings -e l "$start_menu/Tagwender.lnk"; } |
  grep -iF 'C:\Program Files\Tagwender\tagwender.exe' >/dev/null ||
  fail "the Start-menu entry does not start the installed program"

# Start it and give it 1 January 1901 by keys: the first month, the first day, the year, Return.
wine 'C:\Program Files\Tagwender\tagwender.exe' &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tagwender$' | head -n 1) ||
  fail "no main window titled Tagwender"
pass "the installed program shows its main window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.3
# The focus starts in the month list with its first row current: Space chooses it, as in any list.
xdotool key --clearmodifiers space Tab space Tab
sleep 0.1
xdotool type --delay 20 1901
xdotool key --clearmodifiers Return
eval "$(xdotool getwindowgeometry --shell "$window")"
# A point of the window's own background, below the controls and the answer.
colour=
for _ in $(seq 100); do
  colour=$(pixel $((X + 10)) $((Y + 310)))
  [ "$colour" = "#008080" ] && break
  sleep 0.1
done
[ "$colour" = "#008080" ] || fail "1 January 1901 by keys: the window is $colour, not teal"
pass "1 January 1901 by keys: teal"

# Closed by the window manager, it ends with exit code 0.
xdotool key --clearmodifiers alt+F4
code=0
wait "$app_pid" || code=$?
app_pid=
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
pass "closed by the window manager: exit code 0"
wineserver -w

# Uninstall. The uninstaller runs a copy of itself from the temporary folder, which wineserver -w
# waits for, and leaves that copy to be deleted at the next restart, as Windows does: the restart
# deletes it (Wine then leaves the copy's empty folder, ~nsu*.tmp, which is allowed here). The
# temporary folder is the user's Temp (Wine 8) or AppData/Local/Temp (Wine 10, as on Windows).
wine 'C:\Program Files\Tagwender\Uninstall.exe' /S
wineserver -w
wineboot --restart
wineserver -w
snapshot "$work/after"
left=$(comm -13 "$work/before.files" "$work/after.files" | grep -v '^\./windows/' || true)
left=$(while IFS= read -r path; do
  if [[ $path =~ ^\./users/[^/]+/(AppData/Local/)?Temp/~nsu[^/]*\.tmp$ ]] && [ -z "$(ls -A "$WINEPREFIX/drive_c/$path")" ]; then
    continue
  fi
  [ -n "$path" ] && echo "$path"
done <<<"$left")
[ -z "$left" ] || fail "files left after the uninstall: $left"
[ ! -e "$program_dir" ] || fail "the program's folder is left"
if grep -qi 'tagwender' "$work/after.registry"; then
  fail "registry entries left: $(grep -i 'tagwender' "$work/after.registry" | head -n 5)"
fi
pass "uninstalled: no file, Start-menu entry or registry entry left"
