#!/usr/bin/env bash
# Ctrl-C as a terminal sends it (SIGINT to the program's process group, the download
# helper included) ends the real terminal program with 66 at any moment:
# - during the start-up download, which waits on a loopback proxy that takes the
#   connection and never answers: no scan starts;
# - during the scan: the report and the JSON result are complete up to the stop.
# Usage: ctrl_c_test.sh PROGRAM  (the download helper and OrxConfig.ini beside it)
set -euo pipefail
set -m # every background program in a process group of its own, as a shell's job
program=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -KILL -- "-$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for file in "$work"/*/out "$work"/*/err; do
    [[ -f $file ]] && { echo "--- $file" >&2; cat "$file" >&2; }
  done
  exit 1
}
# Waits up to ten seconds for a line in a file.
wait_for_line() {
  local file=$1 pattern=$2
  for _ in $(seq 100); do
    grep -q -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line '$pattern' in $file"
}
# Waits for the program to end; its exit status goes into `status`.
wait_for_end() {
  local pid=$1
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end within 30 s of Ctrl-C"
  status=0
  wait "$pid" || status=$?
}

# A proxy that takes every connection and never answers.
python3 -u -c '
import socket
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(16)
print(server.getsockname()[1])
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    print("connected")
' >"$work/proxy.out" &
pids+=($!)
wait_for_line "$work/proxy.out" '^[0-9]'
silent_proxy="http://127.0.0.1:$(head -n1 "$work/proxy.out")"

# Starts the program in a folder of its own with `proxy`; the rest are its options.
start() {
  local name=$1 proxy=$2
  shift 2
  mkdir -p "$work/$name"
  cp "$program" "$(dirname "$program")/orx-precheck-download" \
    "$(dirname "$program")/OrxConfig.ini" "$work/$name/"
  (cd "$work/$name" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u no_proxy -u NO_PROXY \
    http_proxy="$proxy" https_proxy="$proxy" ./orx-precheck "$@" </dev/null >out 2>err) &
  started=$!
  pids+=("$started")
}

# During the start-up download.
start download "$silent_proxy" --console --unprivileged --json result.json
wait_for_line "$work/proxy.out" '^connected'
wait_for_line "$work/download/out" '^heading: Downloading the requirements file'
kill -INT -- "-$started"
wait_for_end "$started"
[[ $status == 66 ]] || fail "Ctrl-C during the download: exit status $status, expected 66"
grep -q '^heading: Scanning' "$work/download/out" && fail "a scan ran after Ctrl-C"
[[ $(tail -n1 "$work/download/out") == "heading: Stopped by Ctrl-C before the scan started; nothing was scanned." ]] ||
  fail "the last line does not say that Ctrl-C stopped the program"
[[ ! -e $work/download/result.json ]] || fail "a JSON result was written without a scan"
cmp -s "$work/download/OrxConfig.ini" "$(dirname "$program")/OrxConfig.ini" ||
  fail "the local requirements file changed"

# During the scan, with its pauses kept so that the press lands inside it. The proxy
# port is closed, so the download fails at once.
start scan "http://127.0.0.1:1" --console --unprivileged --json result.json --keep-pauses
# The press lands once the scan has written its first report line.
wait_for_line "$work/scan/out" '^result: Collecting System Information'
kill -INT -- "-$started"
wait_for_end "$started"
[[ $status == 66 ]] || fail "Ctrl-C during the scan: exit status $status, expected 66"
report=$(find "$work/scan" -maxdepth 1 -name '*.txt')
[[ -n $report ]] || fail "no report after Ctrl-C during the scan"
# No verdict after a stop; what the scan wrote is on disk up to its last line end.
grep -q 'Collecting System Information' "$report" || fail "the report lacks what the scan wrote"
[[ $(tail -c 2 "$report" | od -An -c | tr -d ' ') == '\r\n' ]] ||
  fail "the report ends inside a line"
python3 - "$work/scan/result.json" "$source_dir/docs/json-result.schema.json" <<'EOF' ||
import json, sys
import jsonschema
document = json.load(open(sys.argv[1]))
jsonschema.validate(document, json.load(open(sys.argv[2])))
assert document["stopped"] is True and document["result_code"] == 66, document
assert document["report"]["written"] is True, document["report"]
EOF
  fail "the JSON result after Ctrl-C during the scan"
echo "Ctrl-C ends the program with 66 during the start-up download and during the scan"
