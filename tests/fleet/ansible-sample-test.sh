#!/usr/bin/env bash
# Runs the sample playbook docs/ansible-precheck.yml as its header says, against this
# machine (ansible_connection=local, with become) and two PCs that give no result, from a
# folder outside the checkout: it must take the program of build/bin/ beside docs/, copy
# the download helper with it, make the results folder on the controller and keep the
# PC's JSON result there, valid against docs/json-result.schema.json; keep the failed
# run's reason, drop the old results, say each verdict, keep the recap honest and end
# with the summary.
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
# A second "PC" whose run fails (101: its requirements file holds no section), and one
# that cannot be reached (a refused port on loopback). Both have a result of an earlier
# run on the controller, which must not pass for this run's.
mkdir -p "$work/broken-build" "$work/results"
ln -s "$source_dir/build/bin/orx-precheck" "$source_dir/build/bin/orx-precheck-download" \
  "$work/broken-build/"
echo "not a requirements file" >"$work/broken-build/OrxConfig.ini"
local_pc="ansible_connection=local ansible_python_interpreter=$(command -v python3)"
local_pc+=" ansible_become_method=$become_method"
cat >"$work/inventory.ini" <<EOF
[clients]
localhost $local_pc precheck_dir=$work/pc
pc-broken $local_pc precheck_dir=$work/pc-broken precheck_build=$work/broken-build
pc-gone ansible_host=127.0.0.1 ansible_port=1 ansible_connection=ssh
EOF
for old in pc-broken pc-gone; do
  printf '{"schema_version": 2, "computer_name": "%s", "result_code": 59, "passed": true, %s}\n' \
    "$old" '"stopped": false, "failures": []' >"$work/results/$old.json"
done

export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_HOME="$work/ansible" \
  ANSIBLE_LOCAL_TEMP="$work/ansible/tmp" ANSIBLE_REMOTE_TMP="$work/ansible/remote" \
  ANSIBLE_HOST_KEY_CHECKING=0
status=0
(cd "$work" && ansible-playbook -i inventory.ini "$source_dir/docs/ansible-precheck.yml") \
  >"$work/playbook.out" 2>&1 || status=$?
# A host failed and one was unreachable: the recap must not end as a success.
[[ $status -eq 2 || $status -eq 4 ]] || fail "ansible-playbook ended with $status, not 2 or 4"

[[ -x $work/pc/orx-precheck-download ]] || fail "the download helper was not copied"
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
# Judged by the pushed file, without asking the server.
assert document["requirements"]["source"] == "local", document["requirements"]
assert document["requirements"]["download"] == "not asked", document["requirements"]
EOF
  fail "the collected result ($result)"

# The recap: this machine ok (a requirement not met is a result), the broken PC failed,
# the gone one unreachable.
grep -Eq '^localhost +: ok=[0-9]+ +changed=[0-9]+ +unreachable=0 +failed=0' "$work/playbook.out" ||
  fail "the recap does not show localhost ok"
grep -Eq '^pc-broken +: .*failed=1' "$work/playbook.out" || fail "the recap does not fail pc-broken"
grep -Eq '^pc-gone +: .*unreachable=1' "$work/playbook.out" ||
  fail "the recap does not show pc-gone unreachable"
# One verdict line per PC in Ansible's own output.
grep -Eq '"msg": "(passed|stopped|(not met|could not be determined): .+ check, code [0-9]+: .+)"' \
  "$work/playbook.out" || fail "no verdict line for localhost"
grep -Eq '"msg": "the check could not be run: exit 101: No requirements file: .+"' \
  "$work/playbook.out" || fail "no verdict line for pc-broken"

# The controller: the targeted PCs, the failed run's reason instead of the old result, no
# result for the unreachable PC, and the summary with its page.
[[ $(cat "$work/results/expected-hosts.txt") == $'localhost\npc-broken\npc-gone' ]] ||
  fail "expected-hosts.txt: $(cat "$work/results/expected-hosts.txt")"
[[ ! -e $work/results/pc-gone.json ]] || fail "the unreachable PC's old result was kept"
python3 - "$work/results/pc-broken.json" <<'EOF' || fail "pc-broken's entry"
import json, sys
entry = json.load(open(sys.argv[1]))
assert entry["run_failed"] is True and entry["exit_code"] == 101, entry
assert "No requirements file" in entry["error"], entry
EOF
[[ -s $work/results/summary.html && -s $work/results/summary.csv ]] || fail "no summary page or CSV"
grep -Eq 'pc-broken +run failed +- +exit 101 No requirements file: ' "$work/playbook.out" ||
  fail "the summary does not name pc-broken's failed run"
grep -Eq 'pc-gone +no result ' "$work/playbook.out" || fail "the summary does not name pc-gone"
echo "Ansible sample: 3 PCs accounted for (a result, a failed run, no result), summary written"
