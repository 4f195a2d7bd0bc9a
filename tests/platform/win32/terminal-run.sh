#!/usr/bin/env bash
# Runs the real orx-precheck.exe under Wine in terminal mode in a folder of its own and
# checks its report. Wine's answers decide the verdict: the OS, system, BIOS (legacy,
# as Wine has no firmware variables), CPU, keyboard and volume checks pass, and the hard
# disk check fails with 5: on a legacy BIOS machine sector 0 must be readable, and Wine
# opens the disk but cannot read it. The requirements are the Windows default file
# beside the program, as the build puts it there.
#
# Usage: terminal-run.sh PATH/TO/orx-precheck.exe WORK_FOLDER  (WINEPREFIX etc. set, the
# prefix prepared as run-windows-tests.sh does)
set -euo pipefail
program=$1
folder=$2
expected_code=5
mkdir -p "$folder"
cp "$program" "$(dirname "$program")/OrxConfig.ini" "$folder/"

status=0
(cd "$folder" && wine ./orx-precheck.exe --console </dev/null >stdout.txt 2>stderr.txt) || status=$?
fail() {
  echo "FAIL: $*" >&2
  echo "--- standard output" >&2
  tr -d '\r' <"$folder/stdout.txt" >&2
  exit 1
}
[ "$status" -eq "$expected_code" ] || fail "exit code $status, expected $expected_code"

reports=("$folder"/*.txt)
report=""
for candidate in "${reports[@]}"; do
  case "$(basename "$candidate")" in stdout.txt | stderr.txt) ;; *) report=$candidate ;; esac
done
[ -n "$report" ] || fail "no report was written"
name=$(basename "$report" .txt)
[[ "$name" =~ ^[A-Z0-9-]{1,15}$ ]] || fail "report name '$name' is not a NetBIOS computer name"
grep -q $'\r\n' "$report" || fail "the report does not end its lines with CR LF"

# The sections, in the order the scan writes them.
expected=(
  "Collecting System Information"
  "Collecting Installed Software Information"
  "Hard Disk Smart Data"
  "Unable to Get SMART DATA"
  "OS Details..."
  "OS Test PASS..."
  "System Details..."
  "BIOS Details..."
  "LEGACY BIOS"
  "CPU Details..."
  "Keybord Details..."
  "Volume Details..."
  "Hard Disk Details..."
  "PHYSICALDRIVE0"
  "ORX_PREREQUISIT_STATUS_HDDCHECK_FAIL"
)
text=$(tr -d '\r' <"$report")
position=0
for line in "${expected[@]}"; do
  rest=${text:$position}
  prefix=${rest%%"$line"*}
  [ "$prefix" != "$rest" ] || fail "report: '$line' missing or out of order"
  position=$((position + ${#prefix} + ${#line}))
done
tr -d '\r' <"$folder/stdout.txt" | grep -q "^result: Error : $expected_code" ||
  fail "the terminal did not show the result code"
echo "Terminal run: exit code $status, report $name.txt with every section in order"

# The form fleet tools are given: `start /wait` leaves a window program without standard
# handles, so its text reaches the console only through the console's own handle. Wine's
# cmd has a console only on a terminal, hence the pseudo-terminal of script(1).
status=0
(cd "$folder" && script -qfec "wine cmd /c 'start /wait orx-precheck.exe --console'" /dev/null \
  </dev/null >start-wait.txt 2>&1) || status=$?
[ "$status" -eq "$expected_code" ] || fail "start /wait: exit code $status, expected $expected_code"
tr -d '\r' <"$folder/start-wait.txt" | grep -q "result: Error : $expected_code" || {
  tr -d '\r' <"$folder/start-wait.txt" >&2
  fail "start /wait: the console did not show the terminal's text"
}
echo "Terminal run: start /wait in Wine's cmd shows the terminal's text, exit code $status"

# The usage lists what this program can do: no Linux-only options or exit codes.
(cd "$folder" && wine ./orx-precheck.exe --help </dev/null | tr -d '\r' >help.txt)
grep -q -- "--console" "$folder/help.txt" || fail "--help does not list --console"
for linux_only in --all-packages --unprivileged "103 "; do
  ! grep -q -- "$linux_only" "$folder/help.txt" || fail "--help lists '$linux_only'"
done
echo "Terminal run: --help lists the Windows program's own options"
