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

# Waits up to $1 seconds for the notice that the requirements download failed (a message
# box under the string table's caption, which differs from the windows' title) and
# closes it with its OK button: keys sent from outside do not reach it. $2: where to
# save a screenshot of it first, if anywhere.
dismiss_notice() {
  local notice width height
  notice=$(wait_window "$1" 'ORX Pre Requisite Check' any) || return 1
  if [ -n "${2:-}" ]; then
    sleep 0.5
    /usr/bin/import -window root "$2"
  fi
  read -r width height < <(xdotool getwindowgeometry "$notice" | awk -F'[ x]' '/Geometry/{print $4, $5}')
  # The button sits centred at about four fifths of the box's height, at every scale.
  xdotool mousemove --window "$notice" $((width / 2)) $((height * 78 / 100)) click 1
}
