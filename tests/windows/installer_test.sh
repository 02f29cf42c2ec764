#!/usr/bin/env bash
# Tests the Windows installer under Wine, in a Wine prefix of its own inside a virtual X server with
# openbox (without a window manager Wine takes 2 s to close each window):
#   - the installer asks for no rights in its manifest, and it and its uninstaller carry a version
#     resource naming the program and its version;
#   - the installer run silently (/S), with an administrator's rights as under Wine, puts the
#     program into the 64-bit Program Files, a Start-menu entry "Tagwender", and an entry with name,
#     version, publisher, folder and size in the list of installed programs;
#   - the installed program starts by its Start-menu entry's target, shows its main window
#     "Tagwender", answers 1 January 1901 given by keys with the window in Tuesday's teal, and ends
#     with exit code 0 when closed by the window manager;
#   - the uninstaller run silently leaves nothing of the program in the prefix: no file, no folder,
#     no Start-menu entry, no registry key or value that names it;
#   - installed into a folder of its own (/D=) whose parents it makes, then again without one, it
#     replaces that copy there, and its uninstaller removes the parents too;
#   - installed for the user (/CurrentUser), it goes into the user's own programs folder and
#     Start menu, registered under HKCU only; installed again it stays there, and installed for
#     everyone (/AllUsers) besides, each is registered and uninstalled on its own, leaving nothing;
#   - run by its pages with real keys, the first page offers for everyone (the process has the
#     rights) and, its other choice taken, installs for the user.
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

# Reads one value of the program's entry in the list of installed programs, for everyone (HKLM) or,
# given HKCU as a second argument, for the user; a number as a decimal.
uninstall_value() {
  local value
  value=$(wine reg query "${2:-HKLM}\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tagwender" /v "$1" 2>/dev/null |
    tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p")
  case $value in
    0x*) echo $((value)) ;;
    *) echo "$value" ;;
  esac
}

# Runs the uninstaller as the entry for everyone (HKLM) or for the user (HKCU) says to run it
# silently, and waits for it.
uninstall_by_entry() {
  local command program
  command=$(uninstall_value QuietUninstallString "$1")
  [[ $command =~ ^\"([^\"]+)\"(.*)$ ]] || fail "$1: no quiet uninstall command: '$command'"
  program=${BASH_REMATCH[1]}
  # shellcheck disable=SC2086
  wine "$program" ${BASH_REMATCH[2]}
  wineserver -w
}

# The Linux path of the folder $2 within the folder that the Windows environment variable $1 names.
unix_path() {
  winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')\\$2" 2>/dev/null
}

# Fails where the prefix holds anything of the program that it did not hold before it was installed.
check_nothing_left() {
  # The uninstaller runs a copy of itself from the temporary folder, which wineserver -w waits for,
  # and leaves that copy to be deleted at the next restart, as Windows does: the restart deletes it
  # (Wine then leaves the copy's empty folder, ~nsu*.tmp, which is allowed here). The temporary
  # folder is the user's Temp (Wine 8) or AppData/Local/Temp (Wine 10, as on Windows).
  wineboot --restart
  wineserver -w
  snapshot "$work/after"
  local left
  left=$(comm -13 "$work/before.files" "$work/after.files" | grep -v '^\./windows/' || true)
  left=$(while IFS= read -r path; do
    if [[ $path =~ ^\./users/[^/]+/(AppData/Local/)?Temp/~nsu[^/]*\.tmp$ ]] && [ -z "$(ls -A "$WINEPREFIX/drive_c/$path")" ]; then
      continue
    fi
    [ -n "$path" ] && echo "$path"
  done <<<"$left")
  [ -z "$left" ] || fail "$1: files left: $left"
  if grep -qi 'tagwender' "$work/after.registry"; then
    fail "$1: registry entries left: $(grep -i 'tagwender' "$work/after.registry" | head -n 5)"
  fi
}

# The colour of the screen's pixel at x, y as "#rrggbb".
pixel() {
  xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

wineboot --init >/dev/null 2>&1
wineserver -w
snapshot "$work/before"

# The installer's manifest and version resource, and the uninstaller's.
level=$(grep -a -o 'requestedExecutionLevel level="[A-Za-z]*"' "$installer" | head -n 1)
[ "$level" = 'requestedExecutionLevel level="asInvoker"' ] ||
  fail "the installer's manifest asks for rights: ${level:-no level}"
check_version_resource() {
  local info
  info=$(python3 "$(dirname "$0")/version_info.py" "$1") || fail "$2 has no version resource"
  grep -qx 'ProductName=Tagwender' <<<"$info" || fail "$2's version resource names no product Tagwender"
  grep -qx 'CompanyName=Tagwender-Entwickler' <<<"$info" || fail "$2's version resource names no publisher"
  grep -qx "ProductVersion=$3" <<<"$info" || fail "$2's version resource has not the version $3"
}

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
[ "$(uninstall_value InstallLocation)" = 'C:\Program Files\Tagwender' ] ||
  fail "installed programs: the folder is '$(uninstall_value InstallLocation)'"
# Its size in KiB, as Windows shows it: the files' own sizes, within what rounding each file gives.
size=$(uninstall_value EstimatedSize)
bytes=$(find "$program_dir" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
files=$(find "$program_dir" -type f | wc -l)
[ -n "$size" ] && [ $((size * 1024)) -ge $((bytes - files * 1024)) ] && [ $((size * 1024)) -le $((bytes + files * 1024)) ] ||
  fail "installed programs: the size is '${size}' KiB, the files have $bytes bytes"
check_version_resource "$installer" "the installer" "$version"
check_version_resource "$program_dir/Uninstall.exe" "the uninstaller" "$version"
pass "installed: program, Start-menu entry, installed programs' entry (version $version, $size KiB), version resources"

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

# Uninstall.
wine 'C:\Program Files\Tagwender\Uninstall.exe' /S
wineserver -w
[ ! -e "$program_dir" ] || fail "the program's folder is left"
check_nothing_left "uninstalled"
pass "uninstalled: no file, Start-menu entry or registry entry left"

# Into a folder of its own whose parents it makes, then again as a double-click would: the same
# folder, the one entry naming it, no second copy.
wine "$installer" /S '/D=C:\Werkzeuge\Kalender\Tagwender'
wineserver -w
wine "$installer" /S
wineserver -w
own_dir="$WINEPREFIX/drive_c/Werkzeuge/Kalender/Tagwender"
[ -f "$own_dir/tagwender.exe" ] || fail "installed again: no tagwender.exe in C:\Werkzeuge\Kalender\Tagwender"
[ ! -e "$program_dir" ] || fail "installed again: a second copy in the Program Files"
copies=$(find "$WINEPREFIX/drive_c" -iname tagwender.exe -not -path '*/windows/*' | wc -l)
[ "$copies" -eq 1 ] || fail "installed again: $copies copies of tagwender.exe"
[ "$(uninstall_value InstallLocation)" = 'C:\Werkzeuge\Kalender\Tagwender' ] ||
  fail "installed again: the entry names '$(uninstall_value InstallLocation)'"
{ strings "$start_menu/Tagwender.lnk"; strings -e l "$start_menu/Tagwender.lnk"; } |
  grep -iF 'C:\Werkzeuge\Kalender\Tagwender\tagwender.exe' >/dev/null ||
  fail "installed again: the Start-menu entry does not start the copy in C:\Werkzeuge\Kalender\Tagwender"
pass "installed again: in place of the copy in C:\Werkzeuge\Kalender\Tagwender"
uninstall_by_entry HKLM
[ ! -e "$WINEPREFIX/drive_c/Werkzeuge" ] || fail "uninstalled: C:\Werkzeuge, which the installer made, is left"
check_nothing_left "uninstalled from C:\Werkzeuge\Kalender\Tagwender"
pass "uninstalled from a folder of its own: the folders the installer made are gone"

# For the user: the user's own programs folder and Start menu, HKCU only. Again without a choice it
# stays there; for everyone besides, it is a second installation with an entry of its own.
wine "$installer" /S /CurrentUser
wineserver -w
user_dir=$(unix_path LOCALAPPDATA 'Programs\Tagwender')
user_start_menu=$(unix_path APPDATA 'Microsoft\Windows\Start Menu\Programs\Tagwender')
[ -f "$user_dir/tagwender.exe" ] || fail "for the user: no tagwender.exe in %LOCALAPPDATA%\Programs\Tagwender"
[ -f "$user_start_menu/Tagwender.lnk" ] || fail "for the user: no Start-menu entry in the user's Start menu"
[ ! -e "$start_menu" ] || fail "for the user: a Start-menu entry for everyone"
[ "$(uninstall_value DisplayName HKCU)" = Tagwender ] || fail "for the user: no entry under HKCU"
[ -z "$(uninstall_value DisplayName HKLM)" ] || fail "for the user: an entry under HKLM"
[ "$(winepath -u "$(uninstall_value InstallLocation HKCU)")" = "$user_dir" ] ||
  fail "for the user: the entry names '$(uninstall_value InstallLocation HKCU)'"
wine "$installer" /S
wineserver -w
[ ! -e "$program_dir" ] && [ -z "$(uninstall_value DisplayName HKLM)" ] ||
  fail "for the user, installed again: a copy for everyone"
pass "for the user: the user's programs folder, Start menu and HKCU; installed again, the same"
wine "$installer" /S /AllUsers
wineserver -w
[ -f "$program_dir/tagwender.exe" ] && [ -f "$user_dir/tagwender.exe" ] ||
  fail "for everyone besides the user: not both copies"
[ "$(uninstall_value InstallLocation HKLM)" = 'C:\Program Files\Tagwender' ] ||
  fail "for everyone besides the user: the entry under HKLM names '$(uninstall_value InstallLocation HKLM)'"
uninstall_by_entry HKCU
[ ! -e "$user_dir" ] && [ -f "$program_dir/tagwender.exe" ] ||
  fail "uninstalled for the user: not only the user's copy gone"
uninstall_by_entry HKLM
check_nothing_left "uninstalled for the user and for everyone"
pass "for the user and for everyone: each registered and uninstalled on its own, nothing left"

# By its pages with keys: on the first page Tab, Tab reaches the choice made (for everyone), Up
# takes the other one (for the user), and Return presses the default button of each page: Next,
# the licence's I Agree, Install, and once the files are there, Finish.
wine "$installer" &
setup_pid=$!
setup=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tagwender ' | head -n 1) ||
  fail "by its pages: no installer window"
xdotool windowactivate --sync "$setup" 2>/dev/null || xdotool windowfocus --sync "$setup"
sleep 0.5
xdotool key --clearmodifiers Tab Tab Up
sleep 0.3
for _ in 1 2 3; do
  xdotool key --clearmodifiers Return
  sleep 1
done
for _ in $(seq 100); do
  [ -f "$user_dir/Uninstall.exe" ] && break
  sleep 0.2
done
sleep 1
xdotool key --clearmodifiers Return
timeout 30 tail --pid="$setup_pid" -f /dev/null || fail "by its pages: the installer did not end"
wineserver -w
[ -f "$user_dir/tagwender.exe" ] || fail "by its pages, for the user: no tagwender.exe in the user's programs folder"
[ ! -e "$program_dir" ] && [ -z "$(uninstall_value DisplayName HKLM)" ] ||
  fail "by its pages, for the user: a copy for everyone"
[ "$(uninstall_value DisplayName HKCU)" = Tagwender ] || fail "by its pages, for the user: no entry under HKCU"
uninstall_by_entry HKCU
check_nothing_left "by its pages, uninstalled"
pass "by its pages with keys: for the user, uninstalled, nothing left"
