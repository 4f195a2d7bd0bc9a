# shellcheck shell=bash
# Sourced by the scripts that run a window on a virtual display: a scratch folder
# ($work) that goes at the end together with every process whose id is added to
# $pids, and start_virtual_display [WIDTHxHEIGHT], which starts Xvfb on a free display
# number with a screen of that size (1024x768 without one) and exports DISPLAY.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display() {
  # Xvfb picks a free number and tells it through a descriptor.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; return 1; }
  DISPLAY=":$(head -n1 "$work/display")" && export DISPLAY
}
