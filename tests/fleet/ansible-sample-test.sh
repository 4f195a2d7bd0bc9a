#!/usr/bin/env bash
# Runs the sample playbook docs/ansible-precheck.yml as its header says, against this
# machine (ansible_connection=local, with become), from a folder outside the checkout:
# it must take the program of build/bin/ beside docs/, copy the download helper with it,
# make the results folder on the controller and keep the PC's JSON result there, valid
# against docs/json-result.schema.json.
# Usage: tests/fleet/ansible-sample-test.sh  (after the release build into build/)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -f $work/playbook.out ]] && cat "$work/playbook.out" >&2
  exit 1
}

# root has no password to give sudo, and sudo may not be installed; su needs none.
become_method=sudo
[[ $(id -u) -eq 0 ]] && become_method=su
cat >"$work/inventory.ini" <<EOF
[clients]
localhost ansible_connection=local ansible_python_interpreter=$(command -v python3) ansible_become_method=$become_method
EOF

export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_HOME="$work/ansible" \
  ANSIBLE_LOCAL_TEMP="$work/ansible/tmp" ANSIBLE_REMOTE_TMP="$work/ansible/remote"
status=0
(cd "$work" && ansible-playbook -i inventory.ini "$source_dir/docs/ansible-precheck.yml" \
  -e "precheck_dir=$work/pc") >"$work/playbook.out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "ansible-playbook ended with $status"

[[ -x $work/pc/orx-precheck-download ]] || fail "the download helper was not copied"
grep -q 'orx-precheck-download is missing' "$work/playbook.out" &&
  fail "the program ran without its download helper"
result="$work/results/localhost.json"
[[ -f $result ]] || fail "no result in results/ of the folder the playbook was started in"
[[ ! -e $work/pc/result.json || $(stat -c %s "$work/pc/result.json") -eq $(stat -c %s "$result") ]] ||
  fail "the result changed on its way to the controller"
python3 - "$result" "$source_dir/docs/json-result.schema.json" "$work/pc" <<'EOF' ||
import json, os, sys
import jsonschema
document = json.load(open(sys.argv[1]))
jsonschema.validate(document, json.load(open(sys.argv[2])))
# The report stays beside the program on the PC.
assert os.path.dirname(document["report"]["path"]) == sys.argv[3], document["report"]
assert document["report"]["written"] is True, document["report"]
EOF
  fail "the collected result ($result)"
echo "Ansible sample: results/localhost.json collected and valid"
