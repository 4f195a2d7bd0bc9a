#!/usr/bin/env bash
# A fleet of PCs on this one machine, reached over SSH as a real fleet is: each PC is an
# sshd from Debian's openssh-server on 127.0.0.1:220NN, started in a mount and UTS
# namespace of its own with its own host name, /opt and package database, and, where its
# verdict needs it, its own firmware folder or memory size. The unchanged sample playbook
# runs against them (key authentication, become, forks); the final summary with --expect
# must show each PC's verdict, the unreachable PC as "no result" and no PC twice.
# Needs root (namespaces, bind mounts, sshd). Traffic stays on loopback.
# Usage: tests/fleet/ssh-fleet-test.sh  (after the release build into build/)
# ORX_FLEET_TIMES=FILE appends the measured wall times to FILE (docs/performance.md).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if [[ $(id -u) -ne 0 ]] || ! unshare --mount --uts true 2>/dev/null; then
  echo "SKIP: needs root and mount namespaces" >&2
  exit 77
fi
[[ -x /usr/sbin/sshd ]] || { echo "FAIL: /usr/sbin/sshd missing (openssh-server)" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
  # Only the sshd processes this test started, by their PIDs.
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -f $work/playbook.out ]] && cat "$work/playbook.out" >&2
  exit 1
}

# The PCs: name, what makes its verdict, and the verdict the summary must show.
#   uefi   firmware folder with efi/ (a UEFI PC: an unread sector 0 is not judged)
#   ram    256 MiB of memory, below the 512 MiB the default requirements file demands
#   blocked  a package "locking", which occurs in 3rdPartyException
#   legacy the machine's own legacy BIOS, whose sector 0 cannot be read here
#   broken its requirements file holds no section: the run ends with 101
pcs=(
  "pc-01 uefi passed"
  "pc-02 uefi passed"
  "pc-03 uefi,ram not met"
  "pc-04 uefi,blocked not met"
  "pc-05 legacy could not be determined"
  "pc-06 uefi,ram,blocked not met"
  "pc-07 uefi,broken run failed"
  "pc-08 uefi passed"
)
unreachable="pc-09"

mkdir -p "$work/client" "$work/firmware/efi" "$work/broken-build" "$work/controller/results" /run/sshd
ssh-keygen -q -t ed25519 -N '' -f "$work/client/id" >/dev/null
cp "$work/client/id.pub" "$work/client/authorized_keys"
printf 'MemTotal:         262144 kB\nMemFree:          131072 kB\n' >"$work/meminfo"
ln -s "$source_dir/build/bin/orx-precheck" "$source_dir/build/bin/orx-precheck-download" \
  "$work/broken-build/"
echo "not a requirements file" >"$work/broken-build/OrxConfig.ini"

inventory="$work/controller/inventory.ini"
echo "[clients]" >"$inventory"
port=22000
for entry in "${pcs[@]}"; do
  read -r name traits _ <<<"$entry"
  port=$((port + 1))
  pc="$work/$name"
  mkdir -p "$pc/opt"
  cp /var/lib/dpkg/status "$pc/dpkg-status"
  if [[ ,$traits, == *,blocked,* ]]; then
    printf '\nPackage: locking\nStatus: install ok installed\nVersion: 1.0\nArchitecture: all\nMaintainer: Fleet Test <fleet@example.invalid>\nDescription: a program on the exception list\n' \
      >>"$pc/dpkg-status"
  fi
  ssh-keygen -q -t ed25519 -N '' -f "$pc/host_key" >/dev/null
  cat >"$pc/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $port
HostKey $pc/host_key
PidFile none
AuthorizedKeysFile $work/client/authorized_keys
StrictModes no
UsePAM no
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
Subsystem sftp internal-sftp
EOF
  mounts="mount --bind '$pc/opt' /opt && mount --bind '$pc/dpkg-status' /var/lib/dpkg/status"
  [[ ,$traits, == *,uefi,* ]] && mounts+=" && mount --bind '$work/firmware' /sys/firmware"
  [[ ,$traits, == *,ram,* ]] && mounts+=" && mount --bind '$work/meminfo' /proc/meminfo"
  unshare --mount --uts --propagation private bash -c \
    "hostname $name && $mounts && exec /usr/sbin/sshd -D -e -f '$pc/sshd_config'" \
    2>"$pc/sshd.log" &
  pids+=($!)
  extra=""
  [[ ,$traits, == *,broken,* ]] && extra=" precheck_build=$work/broken-build"
  echo "$name ansible_host=127.0.0.1 ansible_port=$port$extra" >>"$inventory"
done
# No sshd answers there; its result of last week must not pass for this run's.
echo "$unreachable ansible_host=127.0.0.1 ansible_port=22099" >>"$inventory"
printf '{"schema_version": 3, "computer_name": "%s", "finished_at": "2026-12-01T08:00:00Z", %s}\n' \
  "$unreachable" '"result_code": 59, "passed": true, "stopped": false, "failures": []' \
  >"$work/controller/results/$unreachable.json"
cat >>"$inventory" <<EOF

[clients:vars]
ansible_user=root
ansible_ssh_private_key_file=$work/client/id
ansible_python_interpreter=/usr/bin/python3
ansible_become_method=su
EOF

# Every sshd listens before the play starts.
for ((i = 0; i < 100; i++)); do
  listening=$(ss -ltnH 2>/dev/null | grep -c '127\.0\.0\.1:220[0-9][0-9] ' || true)
  [[ $listening -ge ${#pcs[@]} ]] && break
  sleep 0.1
done
[[ $listening -ge ${#pcs[@]} ]] || fail "only $listening of ${#pcs[@]} sshd listen"

export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_HOME="$work/ansible" \
  ANSIBLE_LOCAL_TEMP="$work/ansible/tmp" ANSIBLE_HOST_KEY_CHECKING=0 ANSIBLE_FORKS=8 \
  ANSIBLE_SSH_ARGS="-o ControlMaster=auto -o ControlPersist=60s -o UserKnownHostsFile=/dev/null"
status=0
start=$(date +%s.%N)
(cd "$work/controller" && ansible-playbook -i inventory.ini "$source_dir/docs/ansible-precheck.yml") \
  >"$work/playbook.out" 2>&1 || status=$?
end=$(date +%s.%N)
[[ $status -eq 2 || $status -eq 4 ]] || fail "ansible-playbook ended with $status, not 2 or 4"

# The summary the playbook printed last: each PC once, with its verdict.
summary=$(sed -n '/TASK \[Summary\]/,/PLAY RECAP/p' "$work/playbook.out")
for entry in "${pcs[@]}" "$unreachable - no result"; do
  read -r name _ verdict <<<"$entry"
  if [[ $verdict == passed ]]; then
    grep -Eq "\"  $name +" <<<"$summary" && fail "$name is listed among the hosts not passed"
    continue
  fi
  count=$(grep -Ec "\"  $name +$verdict " <<<"$summary" || true)
  [[ $count -eq 1 ]] || fail "$name: $count lines with the verdict '$verdict' in the summary"
done
grep -Fq '"  passed                  3",' <<<"$summary" || fail "not 3 PCs passed"
grep -Fq '"9 hosts from 8 files.",' <<<"$summary" || fail "the PCs were not counted once each"
grep -Eq '"  pc-06 +not met +System +29 physical memory' <<<"$summary" ||
  fail "pc-06 is not shown with the failure that decided it"
grep -Eq '^pc-07 +: .*failed=1' "$work/playbook.out" || fail "the recap does not fail pc-07"
grep -Eq "^$unreachable +: .*unreachable=1" "$work/playbook.out" || fail "the recap: $unreachable"

wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", e - s }')
echo "SSH fleet: ${#pcs[@]} PCs and 1 unreachable in ${wall} s, each verdict as expected"
if [[ -n ${ORX_FLEET_TIMES:-} ]]; then
  echo "$(date -u +%FT%TZ) pcs=${#pcs[@]} unreachable=1 forks=8 wall_s=$wall" >>"$ORX_FLEET_TIMES"
fi
