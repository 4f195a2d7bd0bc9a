#!/usr/bin/env bash
# The real program, started with its window on a virtual display (Xvfb) and closed again
# without a scan, leaves the report of the last scan as it was.
# Usage: last_report_kept_test.sh PROGRAM
set -euo pipefail
build_bin=$(dirname "$(realpath "$1")")
# shellcheck source=tests/support/virtual_display.sh
source "$(dirname "$0")/../../support/virtual_display.sh"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A portable program folder of its own, so that the build's report is not touched.
mkdir "$work/program"
for file in orx-precheck orx-precheck-window.so orx-precheck-download OrxConfig.ini; do
  cp "$build_bin/$file" "$work/program/"
done
report="$work/program/$(cut -d. -f1 /proc/sys/kernel/hostname).txt"
printf 'the report of yesterday\r\n' >"$report"

# shellcheck disable=SC2119  # the default screen size is the one wanted
start_virtual_display

# The download fails at once (a refused proxy), and the local requirements file is used.
http_proxy=http://127.0.0.1:1 https_proxy=http://127.0.0.1:1 \
  "$work/program/orx-precheck" --unprivileged >"$work/program.log" 2>&1 </dev/null &
program=$!
pids+=("$program")
# The main window is shown once start-up is over; the small status window of the
# start-up download has the same title.
main_window() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --name '^ORX Prerequisite CheckApp$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null)" || continue
    ((HEIGHT > 300)) && echo "$candidate" && return
  done
  return 0
}
window=
for _ in $(seq 600); do
  window=$(main_window)
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "the window did not appear: $(cat "$work/program.log")"
[ "$(cat "$report")" = $'the report of yesterday\r' ] || fail "start-up changed the last report"

# Esc closes the window without a scan (sent to the window: there is no window manager
# to give it the focus). The toolkit may still replace the window it has just shown, so
# the press is sent again to the window found anew until the program ends.
for _ in $(seq 50); do
  # shellcheck disable=SC2015  # no window yet, or a failed press, is tried again
  [ -n "$window" ] && xdotool key --window "$window" Escape 2>/dev/null || true
  timeout 0.4 tail --pid="$program" -f /dev/null && break
  window=$(main_window)
done
status=0
timeout 20 tail --pid="$program" -f /dev/null || fail "Esc did not close the window"
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "closing the window ended with $status: $(cat "$work/program.log")"
[ "$(cat "$report")" = $'the report of yesterday\r' ] || fail "the last report was lost"
echo "The last report is kept."
