#!/usr/bin/env bash
# Takes the README's screenshots of the Windows program under Wine: the real .exe on a
# virtual display (Xvfb, openbox drawing the frame), the idle dialog and the finished
# scan, pressed from outside with xdotool through the buttons' mnemonics, and the idle
# dialog again at 150 % (the prefix's LogPixels 144). Saves them under docs/screenshots/
# as windows-idle.png, windows-finished.png and windows-idle-150.png.
#
# BUILD_DIR chooses the Windows build folder (default: build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${WINDOWS_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"

build=${BUILD_DIR:-build-windows}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build "$build" --target orx-precheck
out=docs/screenshots
mkdir -p "$out"
source tests/support/virtual_display.sh
source tests/support/wait_window.sh

export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wine wineboot </dev/null >/dev/null 2>&1
# A 64-bit Windows always has the 32-bit view's uninstall key; a new Wine prefix does not,
# and the scan would stop at reading it (code 7) instead of showing what a PC shows.
wine 'C:\windows\system32\reg.exe' add \
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OrxScreenshots32' \
  /v DisplayName /t REG_SZ /d 'Screenshot tool (32-bit view)' /f /reg:32 >/dev/null
# Wine gives a new process the scale of the prefix's LogPixels.
set_scale() {
  wine 'C:\windows\system32\reg.exe' add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$1" /f >/dev/null
}
start_virtual_display 1280x1024
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
xdotool mousemove 640 512  # the dialog opens centred on the pointer

start_program() {
  (cd "$build/bin" && exec wine ./orx-precheck.exe) >"$work/program.log" 2>&1 &
  program=$!
  pids+=("$program")
  window=$(wait_window 60 '^ORX Prerequisite CheckApp$' main) ||
    { echo "the dialog did not appear within 60 s" >&2; exit 1; }
  # The build's address is not reachable here: the download notice comes first.
  dismiss_notice 30 || true
  xdotool windowactivate --sync "$window" || xdotool windowfocus --sync "$window"
}

set_scale 96
start_program

shoot() {
  sleep 1
  import -silent -window "$window" -frame "$work/shot.png"
  convert "$work/shot.png" -strip "$out/$1.png"
  echo "Saved $out/$1.png"
}

shoot windows-idle
xdotool key --clearmodifiers alt+s  # Scan System
dismiss_notice 30 || true  # the scan's own download failed too
xdotool windowactivate --sync "$window" || xdotool windowfocus --sync "$window"
sleep 40  # ten checks with their 2-second pauses
shoot windows-finished
xdotool key --clearmodifiers alt+e  # Exit
status=0
wait "$program" || status=$?
echo "The program ended with exit code $status"

set_scale 144
start_program
shoot windows-idle-150
xdotool key --clearmodifiers Escape
wait "$program" || true
set_scale 96
