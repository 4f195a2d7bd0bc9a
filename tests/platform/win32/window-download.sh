#!/usr/bin/env bash
# The real orx-precheck.exe in its window under Wine (Xvfb), behind a proxy on 127.0.0.1
# set in the test prefix's Internet settings, as a Windows user meets it:
#  1. a proxy that never answers: the start-up status window names the address at once;
#     its Cancel lets start-up go on with the local requirements file;
#  2. a proxy that demands credentials: WinINet's credentials dialog stands over the
#     status window; the right user name and password typed in bring the download;
#  3. the same dialog cancelled: the download fails and the local file is kept;
#  4. a proxy that sends the head and a little of the body, then nothing: closing the
#     status window, and Exit during Scan System's download, end the program without
#     leaving the partial downloaded_orxConfig.ini beside it.
# After every failed or cancelled start-up download a notice says why and that the local
# file is used. Screenshots of the status window, the credentials dialog and the notice
# are left in WORK_FOLDER.
#
# Usage: window-download.sh PATH/TO/orx-precheck.exe WORK_FOLDER PATH/TO/orx_dialog_probe.exe
#        (WINEPREFIX, DISPLAY set)
set -euo pipefail
program=$1
work=$2
probe=$3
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
# A proxy that answers with a head announcing 100000 bytes, sends six of them and stops.
python3 -c 'import socket,sys,threading,time
s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(8)
open(sys.argv[1],"w").write("%d\n" % s.getsockname()[1])
def answer(c):
    c.recv(65536); c.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n[OS]\r\n"); time.sleep(600)
while True:
    c, _ = s.accept(); threading.Thread(target=answer, args=(c,), daemon=True).start()' "$work/stalled-port" &
pids+=($!)
for _ in $(seq 50); do
  [ -s "$work/proxy-port" ] && [ -s "$work/silent-port" ] && [ -s "$work/stalled-port" ] && break
  sleep 0.1
done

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
# Waits up to 30 s for the program to end by itself.
wait_end() {
  for _ in $(seq 150); do
    kill -0 "$program_pid" 2>/dev/null || return 0
    sleep 0.2
  done
  return 1
}

echo "-- start-up behind a proxy that never answers"
run silent "$(cat "$work/silent-port")"
started=$(date +%s%N)
status=$(wait_window 60 'ORX Prerequisite') || fail "no status window while start-up downloads"
echo "status window after $((($(date +%s%N) - started) / 1000000)) ms (Wine's own start included)"
sleep 0.5
import -window root "$work/startup-status.png"
click_cancel "$status"
dismiss_notice 60 "$work/download-notice.png" || fail "no notice that the download was cancelled"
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
dismiss_notice 60 || fail "no notice after cancelling the credentials"
wait_window 60 'ORX Prerequisite' main >/dev/null || fail "no main window after cancelling the credentials"
local_file cancelled || fail "the local requirements file changed after a cancelled proxy login"
end_program
! grep -qx 200 "$work/proxy-answers" || fail "a cancelled login still downloaded"

echo "-- a stalled download ended by closing the status window"
run stalled-close "$(cat "$work/stalled-port")"
status=$(wait_window 60 'ORX Prerequisite') || fail "no status window while start-up downloads"
for _ in $(seq 50); do [ -e "$work/stalled-close/downloaded_orxConfig.ini" ] && break; sleep 0.1; done
[ -e "$work/stalled-close/downloaded_orxConfig.ini" ] || fail "the stalled download made no copy"
xdotool windowfocus --sync "$status"
xdotool key alt+F4
wait_end || fail "closing the status window did not end the program"
[ ! -e "$work/stalled-close/downloaded_orxConfig.ini" ] || fail "closing left the partial copy"

echo "-- a stalled download of Scan System ended by Exit"
run stalled-scan "$(cat "$work/stalled-port")"
status=$(wait_window 60 'ORX Prerequisite') || fail "no status window while start-up downloads"
click_cancel "$status"
dismiss_notice 60 || fail "no notice that the download was cancelled"
wait_window 60 'ORX Prerequisite' main >/dev/null || fail "Cancel did not let start-up go on"
wine "$probe" click 1000 >/dev/null || fail "Scan System could not be pressed"
for _ in $(seq 100); do [ -e "$work/stalled-scan/downloaded_orxConfig.ini" ] && break; sleep 0.1; done
[ -e "$work/stalled-scan/downloaded_orxConfig.ini" ] || fail "the scan's stalled download made no copy"
wine "$probe" click 1001 >/dev/null || fail "Exit could not be pressed"
wait_end || fail "Exit during the scan's download did not end the program"
[ ! -e "$work/stalled-scan/downloaded_orxConfig.ini" ] || fail "Exit left the partial copy"
local_file stalled-scan || fail "the local requirements file changed"
echo "window downloads: OK"
