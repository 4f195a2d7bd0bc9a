#!/usr/bin/env bash
# Runs the sample docs/orx-precheck-fleet.cmd under Wine's cmd as a software-distribution
# tool would: from a folder with the program and its requirements file, with a local
# folder standing in for the results share. The script must keep the program's exit code
# (5 under Wine, see terminal-run.sh) and leave <computer name>.json on the share, valid
# against docs/json-result.schema.json.
#
# Usage: fleet-cmd-run.sh PATH/TO/orx-precheck.exe WORK_FOLDER  (WINEPREFIX etc. set, the
# prefix prepared as run-windows-tests.sh does)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
program=$1
folder=$2
expected_code=5
mkdir -p "$folder/package" "$folder/results share"
cp "$program" "$(dirname "$program")/OrxConfig.ini" "$source_dir/docs/orx-precheck-fleet.cmd" \
  "$folder/package/"
fail() {
  echo "FAIL: $*" >&2
  tr -d '\r' <"$folder/stdout.txt" >&2
  tr -d '\r' <"$folder/stderr.txt" >&2
  exit 1
}

status=0
wine cmd /c "$(winepath -w "$folder/package/orx-precheck-fleet.cmd")" \
  "$(winepath -w "$folder/results share")" </dev/null >"$folder/stdout.txt" 2>"$folder/stderr.txt" ||
  status=$?
[[ $status -eq $expected_code ]] || fail "exit code $status, expected $expected_code"
results=("$folder/results share"/*.json)
[[ ${#results[@]} -eq 1 && -f ${results[0]} ]] || fail "not one JSON result on the share"
python3 - "${results[0]}" "$source_dir/docs/json-result.schema.json" "$expected_code" <<'PY' ||
import json, os, sys
import jsonschema
document = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.validate(document, json.load(open(sys.argv[2])))
name = os.path.basename(sys.argv[1])[: -len(".json")]
assert name == document["computer_name"], (name, document["computer_name"])
assert document["exit_code"] == int(sys.argv[3]), document["exit_code"]
assert document["report"]["written"] is True, document["report"]
PY
  fail "the result on the share"
echo "Fleet script: exit code $status, $(basename "${results[0]}") on the share"
