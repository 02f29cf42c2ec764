#!/usr/bin/env bash
# Tests the Windows program from the unpacked zip on a small screen with the desktop scaled: under
# Wine in a virtual X server of 1024 x 768 pixels with openbox, at 144 and 192 dpi (150 % and
# 200 %), the main window's client area lies wholly on the screen and its frame within the work
# area, as Windows itself reports them in device pixels (window_rects.c, cross-built here): at
# 200 % the window, 530 x 365 logical pixels, is wider than the screen, and is made as wide as the
# screen; at 150 % it fits as it is.
#
#   tests/windows/small_screen_test.sh WINEPREFIX FOLDER_WITH_TAGWENDER_EXE
#
# The prefix must exist (wineboot); its screen resolution is set for each run and given back to
# the default (96 dpi) at the end. Needs wine, the MinGW-w64 C compiler, xvfb-run, openbox and
# xdotool (scripts/install-deps windows).
set -euo pipefail

if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -f "$2/tagwender.exe" ]; then
  echo "usage: tests/windows/small_screen_test.sh WINEPREFIX FOLDER_WITH_TAGWENDER_EXE" >&2
  exit 2
fi
prefix=$(realpath "$1")
folder=$(realpath "$2")

if [ -z "${SMALL_SCREEN_TEST_INSIDE:-}" ]; then
  exec env SMALL_SCREEN_TEST_INSIDE=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$prefix" "$folder"
fi

work=$(mktemp -d)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
wm_pid=
app_pid=
desktop='HKCU\Control Panel\Desktop'

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1
  wineserver -w
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "small_screen_test: FAIL: $*" >&2
  exit 1
}

x86_64-w64-mingw32-gcc -municode -O2 -Wall -Wextra -Werror -o "$work/window_rects.exe" \
  "$(dirname "$0")/window_rects.c"

openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

for dpi in 144 192; do
  wineserver -k 2>/dev/null || true
  wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  (cd "$folder" && exec wine tagwender.exe) &
  app_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tagwender$' | head -n 1) ||
    fail "$dpi dpi: no main window titled Tagwender"
  # What Windows says once the window has stopped moving.
  rects='' last=''
  for _ in $(seq 50); do
    rects=$(wine "$work/window_rects.exe" Tagwender | tr -d '\r') || true
    [ -n "$rects" ] && [ "$rects" = "$last" ] && break
    last=$rects
    sleep 0.2
  done
  read -r _ wl wt wr wb <<<"$(grep '^window ' <<<"$rects")"
  read -r _ cl ct cr cb <<<"$(grep '^client ' <<<"$rects")"
  read -r _ ml mt mr mb <<<"$(grep '^monitor ' <<<"$rects")"
  read -r _ al at ar ab <<<"$(grep '^work ' <<<"$rects")"
  seen=$(sed -n 's/^dpi //p' <<<"$rects")
  [ "$seen" = "$dpi" ] || fail "$dpi dpi: the window has ${seen:-no} dpi"
  what="$dpi dpi: the main window at $wl,$wt-$wr,$wb, its client area at $cl,$ct-$cr,$cb, the screen $ml,$mt-$mr,$mb"
  [ "$cl" -ge "$ml" ] && [ "$ct" -ge "$mt" ] && [ "$cr" -le "$mr" ] && [ "$cb" -le "$mb" ] ||
    fail "$what: the client area is not wholly on the screen"
  [ "$wl" -ge "$al" ] && [ "$wt" -ge "$at" ] && [ "$wr" -le "$ar" ] && [ "$wb" -le "$ab" ] ||
    fail "$what: the frame is not within the work area $al,$at-$ar,$ab"
  # As wide as its client area at this scale where that fits, else as wide as the screen.
  wanted=$((522 * dpi / 96))
  width=$((cr - cl))
  if [ $((wanted + wr - wl - width)) -le $((ar - al)) ]; then
    [ "$width" -eq "$wanted" ] || fail "$what: the client area is $width wide, not $wanted"
  else
    [ $((wr - wl)) -eq $((ar - al)) ] || fail "$what: not as wide as the work area"
  fi
  echo "small_screen_test: $what: on the screen"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+F4
  code=0
  wait "$app_pid" || code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "$dpi dpi: the program ended with exit code $code"
done
