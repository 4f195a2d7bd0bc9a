#!/usr/bin/env bash
# Nothing the terminal program writes is lost without a word: a JSON document for
# standard output that is full (/dev/full), a pipe whose reader has gone, or closed ends
# with 102 and the reason on standard error; a requirements file that is a folder is
# named with the system's reason. The program runs from a copy without its download
# helper, so no run reaches a network.
# Usage: lost_output_test.sh PROGRAM CONFIG_FILE
set -euo pipefail
program=$(realpath "$1")
config=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pc" "$work/folder-config"
cp "$program" "$work/pc/orx-precheck"
cp "$config" "$work/pc/OrxConfig.ini"
cp "$program" "$work/folder-config/orx-precheck"
mkdir "$work/folder-config/OrxConfig.ini"

run() {
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 240 "$@" </dev/null
}

fail() {
  echo "FAIL: $1" >&2
  [[ -f $2 ]] && cat "$2" >&2
  exit 1
}

# expect NAME CODE PATTERN: the run NAME ended with CODE and said PATTERN on standard error.
expect() {
  local name=$1 want=$2 pattern=$3 code
  code=$(cat "$work/$name.code")
  [[ $code == "$want" ]] || fail "$name ended with $code, not $want" "$work/$name.err"
  grep -Eq "$pattern" "$work/$name.err" || fail "$name: no line matching '$pattern'" "$work/$name.err"
}

json=("$work/pc/orx-precheck" --unprivileged --json - --all-checks)

code=0
run "${json[@]}" >/dev/full 2>"$work/full.err" || code=$?
echo "$code" >"$work/full.code"
expect full 102 "^The JSON result could not be written to standard output: No space left on device\.$"

# The reader is gone long before the scan ends and the document is written.
{
  code=0
  run "${json[@]}" 2>"$work/pipe.err" || code=$?
  echo "$code" >"$work/pipe.code"
} | true
expect pipe 102 "^The JSON result could not be written to standard output: Broken pipe\.$"

code=0
run "${json[@]}" >&- 2>"$work/closed.err" || code=$?
echo "$code" >"$work/closed.code"
expect closed 102 "^The JSON result could not be written to standard output: Bad file descriptor\.$"
# The closed stream's number went to no file: the report holds the report alone.
report=$(find "$work/pc" -name '*.txt' | head -n 1)
if [[ -z $report ]] || grep -q '"schema_version"' "$report"; then
  fail "the JSON document landed in the report" /dev/null
fi

folder="$work/folder-config/OrxConfig.ini"
code=0
run "$work/folder-config/orx-precheck" --console --unprivileged >/dev/null 2>"$work/folder-scan.err" || code=$?
echo "$code" >"$work/folder-scan.code"
expect folder-scan 101 "^No requirements file: $folder cannot be read: Is a directory\.$"
code=0
run "$work/pc/orx-precheck" --check-config "$folder" >/dev/null 2>"$work/folder-check.err" || code=$?
echo "$code" >"$work/folder-check.code"
expect folder-check 101 "^No requirements file: $folder cannot be read: Is a directory\.$"
echo "lost output named: /dev/full, broken pipe, closed standard output, a folder for OrxConfig.ini"
