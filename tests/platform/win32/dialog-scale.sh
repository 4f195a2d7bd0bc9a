#!/usr/bin/env bash
# Starts the real orx-precheck.exe in its window under Wine at 100, 125, 150 and 200 %
# (the prefix's LogPixels 96, 120, 144, 192) and measures it from outside:
# orx_dialog_probe.exe, another process, reads where the window system has the
# controls and checks them against the background picture at that scale, and a
# screenshot of the display must show the picture's white card just around each status
# box and the card's edges where the scaled picture has them. At 100 % the keys are
# pressed as a user would: Enter right after start-up starts a scan, Esc then closes the
# window (exit code 0). At the other scales Esc closes it at once.
#
# Usage: dialog-scale.sh PATH/TO/orx-precheck.exe PATH/TO/orx_dialog_probe.exe WORK_FOLDER
# (WINEPREFIX, DISPLAY and a running wineserver set up by run-windows-tests.sh).
set -euo pipefail
program=$1
probe=$2
work=$3
mkdir -p "$work/app"
cp "$program" "$(dirname "$program")/OrxConfig.ini" "$work/app/"
cp "$probe" "$work/"
probe="$work/$(basename "$probe")"
# /usr/local/bin may hold a stand-in named convert; ImageMagick's own are in /usr/bin.
convert=/usr/bin/convert
import=/usr/bin/import
program_pid=""
# shellcheck source=tests/support/wait_window.sh
source "$(dirname "$0")/../../support/wait_window.sh"

set_scale() {
  wine 'C:\windows\system32\reg.exe' add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$1" /f >/dev/null
}
finish() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  set_scale 96
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  [ ! -f "$work/layout.txt" ] || grep FAIL "$work/layout.txt" >&2 || true
  exit 1
}

# "255 255 255" for the pixel at X Y of the last screenshot.
pixel() {
  "$convert" "$work/screen.png" -crop "1x1+$1+$2" \
    -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]\n' info:
}

# Waits up to 30 s for the program to end; its exit code goes to program_status.
wait_for_program() {
  for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  program_status=0
  wait "$program_pid" || program_status=$?
  program_pid=""
}

press() {
  local window
  window=$(xdotool search --sync --name '^ORX Prerequisite CheckApp$' | head -n1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
}

for dpi in 96 120 144 192; do
  set_scale "$dpi"
  (cd "$work/app" && exec wine ./orx-precheck.exe) >"$work/program.log" 2>&1 &
  program_pid=$!
  status=0
  wine "$probe" layout "$dpi" </dev/null >"$work/layout.txt" 2>&1 || status=$?
  tr -d '\r' <"$work/layout.txt" >"$work/layout.lf"
  mv "$work/layout.lf" "$work/layout.txt"
  [ "$status" -eq 0 ] || fail "at $dpi DPI the controls are not where the picture has room"
  # The build's download address is not reachable here, so a notice stands over the window.
  dismiss_notice 30 || fail "at $dpi DPI no notice that the download failed"
  sleep 0.5
  "$import" -silent -window root "$work/screen.png"
  while read -r kind x y; do
    read -r red green blue < <(pixel "$x" "$y")
    white=false
    [ "$red" -ge 250 ] && [ "$green" -ge 250 ] && [ "$blue" -ge 250 ] && white=true
    case $kind in
      white) $white || fail "at $dpi DPI the screen at $x,$y is $red,$green,$blue, not the white card" ;;
      other) ! $white || fail "at $dpi DPI the screen at $x,$y is white, outside the card" ;;
    esac
  done < <(grep -E '^(white|other) ' "$work/layout.txt")
  if [ "$dpi" -eq 96 ]; then
    press Return
    wine "$probe" scanning 20 </dev/null >"$work/scanning.txt" 2>&1 ||
      fail "Enter right after start-up did not start a scan ($(tr -d '\r' <"$work/scanning.txt"))"
    # The scan downloads again, and says again that it could not.
    dismiss_notice 30 || fail "no notice that the scan's download failed"
  fi
  press Escape
  wait_for_program
  [ "$program_status" -eq 0 ] ||
    fail "Esc at $dpi DPI ended the program with $program_status, expected 0"
  echo "Window at $dpi DPI: controls on the picture's card, Esc closes it$([ "$dpi" -ne 96 ] || echo "; Enter scans")"
done
