# shellcheck shell=bash
# Sourced by the scripts that wait for the Windows program's windows under Wine. Start-up
# first shows a small status window with the dialog's own title, so the two are told
# apart by their height.

# Waits up to $1 seconds for a visible window named like $2: the status window (less than
# 200 pixels high) or, with "main", the main window; prints its id.
wait_window() {
  local end=$((SECONDS + $1)) name=$2 kind=${3:-status} id height
  while [ "$SECONDS" -lt "$end" ]; do
    for id in $(xdotool search --onlyvisible --name "$name" 2>/dev/null); do
      height=$(xdotool getwindowgeometry "$id" | awk -F'[ x]' '/Geometry/{print $5}')
      if [ "$kind" = any ] || { [ "$kind" = status ] && [ "$height" -lt 200 ]; } ||
        { [ "$kind" = main ] && [ "$height" -ge 200 ]; }; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}
