#!/usr/bin/env bash
# The real orx-precheck.exe in its window under Wine (Xvfb), behind a proxy on 127.0.0.1
# set in the test prefix's Internet settings, as a Windows user meets it:
#  1. a proxy that never answers: the start-up status window names the address at once;
#     its Cancel lets start-up go on with the local requirements file;
#  2. a proxy that demands credentials: WinINet's credentials dialog stands over the
#     status window; the right user name and password typed in bring the download;
#  3. the same dialog cancelled: the download fails and the local file is kept.
# Screenshots of the status window and of the credentials dialog are left in WORK_FOLDER.
#
# Usage: window-download.sh PATH/TO/orx-precheck.exe WORK_FOLDER  (WINEPREFIX, DISPLAY set)
set -euo pipefail
program=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
user=orx-tester
password=not-a-real-secret-7
settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
reg() { wine 'C:\windows\system32\reg.exe' "$@" >/dev/null; }
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  reg add "$settings" /v ProxyEnable /t REG_DWORD /d 0 /f || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=tests/support/wait_window.sh
source "$here/../../support/wait_window.sh"
# Clicks the status window's Cancel button, which sits in its bottom right corner.
click_cancel() {
  local width height
  read -r width height < <(xdotool getwindowgeometry "$1" | awk -F'[ x]' '/Geometry/{print $4, $5}')
  xdotool mousemove --window "$1" $((width - 56)) $((height - 25)) click 1
}

served=$work/served.ini
printf '; served through the test proxy\r\n' >"$served"
cat "$(dirname "$program")/OrxConfig.ini" >>"$served"
rm -f "$work/proxy-port" "$work/proxy-answers"
python3 "$here/auth_proxy.py" "$work" "$served" "$user" "$password" &
pids+=($!)
# A listener that takes connections and never answers them.
python3 -c 'import socket,sys,time
s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(8)
open(sys.argv[1],"w").write("%d\n" % s.getsockname()[1]); time.sleep(600)' "$work/silent-port" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/proxy-port" ] && [ -s "$work/silent-port" ] && break; sleep 0.1; done

# run NAME PROXY_PORT: starts the program in a folder of its own behind the proxy.
run() {
  local folder=$work/$1
  mkdir -p "$folder"
  cp "$program" "$(dirname "$program")/OrxConfig.ini" "$folder/"
  reg add "$settings" /v ProxyServer /t REG_SZ /d "127.0.0.1:$2" /f
  reg add "$settings" /v ProxyEnable /t REG_DWORD /d 1 /f
  (cd "$folder" && exec wine ./orx-precheck.exe </dev/null >/dev/null 2>&1) &
  program_pid=$!
  pids+=("$program_pid")
}
end_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}
local_file() { cmp -s "$(dirname "$program")/OrxConfig.ini" "$work/$1/OrxConfig.ini"; }

echo "-- start-up behind a proxy that never answers"
run silent "$(cat "$work/silent-port")"
started=$(date +%s%N)
status=$(wait_window 60 'ORX Prerequisite') || fail "no status window while start-up downloads"
echo "status window after $((($(date +%s%N) - started) / 1000000)) ms (Wine's own start included)"
sleep 0.5
import -window root "$work/startup-status.png"
click_cancel "$status"
wait_window 60 'ORX Prerequisite' main >/dev/null || fail "Cancel did not let start-up go on"
local_file silent || fail "the local requirements file changed after Cancel"
end_program

echo "-- a proxy that asks for credentials, answered"
run credentials "$(cat "$work/proxy-port")"
dialog=$(wait_window 60 'Password' any) || fail "no credentials dialog"
sleep 0.5
import -window root "$work/proxy-credentials.png"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$user"
xdotool key Tab
xdotool type --delay 20 "$password"
xdotool key Return
wait_window 60 'ORX Prerequisite' main >/dev/null || fail "no main window after the credentials"
cmp -s "$served" "$work/credentials/OrxConfig.ini" || fail "the download through the proxy did not arrive"
end_program
grep -qx 200 "$work/proxy-answers" || fail "the proxy never accepted the credentials"
! grep -rq -e "$password" "$work/credentials" || fail "the password was written into the program's folder"

echo "-- the same dialog cancelled"
: >"$work/proxy-answers"
run cancelled "$(cat "$work/proxy-port")"
dialog=$(wait_window 60 'Password' any) || fail "no credentials dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
wait_window 60 'ORX Prerequisite' main >/dev/null || fail "no main window after cancelling the credentials"
local_file cancelled || fail "the local requirements file changed after a cancelled proxy login"
end_program
! grep -qx 200 "$work/proxy-answers" || fail "a cancelled login still downloaded"
echo "window downloads: OK"
