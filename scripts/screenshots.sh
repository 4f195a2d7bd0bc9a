#!/usr/bin/env bash
# Takes the README's screenshots of the real program: starts it on a virtual display
# (Xvfb, with openbox drawing the window frame), presses its buttons from outside with
# xdotool through their keyboard mnemonics and saves, under docs/screenshots/, the idle
# window, a running scan and the finished scan. The scan runs against this machine, so
# its verdict is whatever this machine gets. Ends with Exit, which must end the program
# with exit code 1.
#
# BUILD_DIR chooses the build folder (default: build, as run.sh uses).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-packages.sh "${SCREENSHOT_PACKAGES[@]}"

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target orx-precheck
out=docs/screenshots
mkdir -p "$out"
source tests/support/virtual_display.sh
# shellcheck disable=SC2119  # the default screen size is the one wanted
start_virtual_display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
xdotool mousemove 512 384  # the window opens centred on the pointer

report="$build/bin/$(cut -d. -f1 /proc/sys/kernel/hostname).txt"
(cd "$build/bin" && exec ./orx-precheck) >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
window=$(timeout 30 xdotool search --sync --name '^ORX Prerequisite CheckApp$' | head -n1)
xdotool windowactivate --sync "$window" || xdotool windowfocus --sync "$window"

shoot() {
  sleep 1
  import -silent -window "$window" -frame "$work/shot.png"
  convert "$work/shot.png" -strip "$out/$1.png"
  echo "Saved $out/$1.png"
}

shoot idle
xdotool key --clearmodifiers alt+s  # Scan System
sleep 4
shoot scanning
# The verdict is the report's last line; the screen shows it right after.
for _ in $(seq 600); do
  grep -aq -e 'System Scan Finished' -e 'System Scan Check Fail' "$report" 2>/dev/null && break
  sleep 0.5
done
shoot finished

xdotool key --clearmodifiers alt+e  # Exit
status=0
wait "$program" || status=$?
echo "The program ended with exit code $status (Exit gives 1)."
[ "$status" -eq 1 ]
