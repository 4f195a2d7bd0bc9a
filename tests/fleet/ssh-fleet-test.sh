#!/usr/bin/env bash
# A fleet of PCs on this one machine, reached over SSH as a real fleet is: each PC is an
# sshd from Debian's openssh-server on 127.0.0.1:220NN, started in a mount and UTS
# namespace of its own with its own host name, /opt and package database, and, where its
# verdict needs it, its own firmware folder, memory size or root file system. The
# unchanged sample playbook runs against them (key authentication, become, forks), first
# for one PC alone (a round ten days ago, see "stale" below), then for all the others;
# the playbook's own summary and the final one over the whole fleet with --expect and
# --max-age must show each PC's verdict, the unreachable PC as "no result", the PC left
# out of this round as "stale" and no PC twice.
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
#   overlay its root file system is an overlay (as on a live system) on the machine's own
#          disk, which the requirements file does not list as supported. A loop device
#          with a small image cannot stand in for it: the program leaves loop devices
#          out of the PC's volumes, as it must (they are no disk of the PC's own).
#   earlier checked in a round ten days ago, with its own inventory (another site), and
#          not in this round: its result is older than --max-age.
#          The playbook removes a targeted PC's old result first, even when the PC
#          cannot be reached, so a stale result is one of a PC this round did not target.
pcs=(
  "pc-01 uefi passed"
  "pc-02 uefi passed"
  "pc-03 uefi,ram not met"
  "pc-04 uefi,blocked not met"
  "pc-05 legacy could not be determined"
  "pc-06 uefi,ram,blocked not met"
  "pc-07 uefi,broken run failed"
  "pc-08 uefi passed"
  "pc-10 uefi,overlay not met"
  "pc-11 uefi,earlier stale"
)
unreachable="pc-09"

mkdir -p "$work/client" "$work/firmware/efi" "$work/broken-build" "$work/controller/results" /run/sshd
ssh-keygen -q -t ed25519 -N '' -f "$work/client/id" >/dev/null
cp "$work/client/id.pub" "$work/client/authorized_keys"
printf 'MemTotal:         262144 kB\nMemFree:          131072 kB\n' >"$work/meminfo"
ln -s "$source_dir/build/bin/orx-precheck" "$source_dir/build/bin/orx-precheck-download" \
  "$work/broken-build/"
echo "not a requirements file" >"$work/broken-build/OrxConfig.ini"

# The overlay PC's root names the machine's root device as its source, which is how the
# program finds the disk under a file system without a device number of its own.
root_device=$(findmnt -no SOURCE /)
[[ -b $root_device ]] || fail "the root file system is not on a block device ($root_device)"

# Two inventories, as an admin with two sites has: the earlier PC's, which was checked
# ten days ago, and that of this round, which holds every other PC.
inventory="$work/controller/inventory.ini"
earlier_inventory="$work/controller/earlier.ini"
echo "[clients]" >"$inventory"
echo "[clients]" >"$earlier_inventory"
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
  # The PC's root user has a home of its own, as on a PC of its own: the shell start-up
  # files of this machine's root (a Python version manager that takes a lock at each
  # login) are not the PC's, and sessions of ten PCs at once waited on that lock.
  mkdir -p "$pc/home"
  mounts="mount --bind '$pc/opt' /opt && mount --bind '$pc/dpkg-status' /var/lib/dpkg/status \
    && mount --bind '$pc/home' /root"
  if [[ ,$traits, == *,overlay,* ]]; then
    # The machine's file system under a writable layer of this PC's own, made the PC's
    # root; the namespace's mounts, the layer's tmpfs included, go with its sshd.
    layer="$pc/layer"
    mkdir -p "$layer"
    mounts="mount -t tmpfs orx-fleet-layer '$layer' && mkdir '$layer/upper' '$layer/work' '$layer/root' \
      && mount -t overlay '$root_device' -o 'lowerdir=/,upperdir=$layer/upper,workdir=$layer/work' '$layer/root' \
      && for tree in proc sys dev; do mount --rbind /\$tree '$layer/root/'\$tree; done \
      && mkdir -p '$layer/root/mnt/old-root' && cd '$layer/root' && pivot_root . mnt/old-root \
      && cd / && umount -l /mnt/old-root && $mounts"
  fi
  [[ ,$traits, == *,uefi,* ]] && mounts+=" && mount --bind '$work/firmware' /sys/firmware"
  [[ ,$traits, == *,ram,* ]] && mounts+=" && mount --bind '$work/meminfo' /proc/meminfo"
  unshare --mount --uts --propagation private bash -c \
    "hostname $name && $mounts && exec /usr/sbin/sshd -D -e -f '$pc/sshd_config'" \
    2>"$pc/sshd.log" &
  pids+=($!)
  extra=""
  [[ ,$traits, == *,broken,* ]] && extra=" precheck_build=$work/broken-build"
  target=$inventory
  [[ ,$traits, == *,earlier,* ]] && target=$earlier_inventory
  echo "$name ansible_host=127.0.0.1 ansible_port=$port$extra" >>"$target"
done
# No sshd answers there; its result of last week must not pass for this run's.
echo "$unreachable ansible_host=127.0.0.1 ansible_port=22099" >>"$inventory"
printf '{"schema_version": 3, "computer_name": "%s", "finished_at": "2026-12-01T08:00:00Z", %s}\n' \
  "$unreachable" '"result_code": 59, "passed": true, "stopped": false, "failures": []' \
  >"$work/controller/results/$unreachable.json"
tee -a "$inventory" >>"$earlier_inventory" <<EOF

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

# One fork a PC, so the round is one wave. The SSH connections it keeps open are its own:
# with the default folder, a run just after another reused that run's connections, which
# led to PCs already gone.
export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_HOME="$work/ansible" \
  ANSIBLE_LOCAL_TEMP="$work/ansible/tmp" ANSIBLE_HOST_KEY_CHECKING=0 ANSIBLE_FORKS=$((${#pcs[@]} + 1)) \
  ANSIBLE_SSH_CONTROL_PATH_DIR="$work/ansible/cp" \
  ANSIBLE_SSH_ARGS="-o ControlMaster=auto -o ControlPersist=60s -o UserKnownHostsFile=/dev/null"
# playbook INVENTORY OUTPUT: the sample playbook, started where the controller keeps its
# results.
playbook() {
  (cd "$work/controller" && ansible-playbook -i "$1" "$source_dir/docs/ansible-precheck.yml") \
    >"$2" 2>&1
}
seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }'; }

# expect_verdicts TEXT LINE_START PASSED_PC WHERE: the summary's table lists each PC not
# passed once, with its verdict, and no PC that passed. A host's line is LINE_START and two
# blanks before the name ('"' where the playbook prints the lines as JSON strings, '^' for
# the program's own output); PASSED_PC is counted as passed whatever its verdict.
expect_verdicts() {
  local text=$1 start=$2 passed_pc=$3 where=$4 entry name verdict count
  for entry in "${pcs[@]}" "$unreachable - no result"; do
    read -r name _ verdict <<<"$entry"
    if [[ $verdict == passed || $name == "$passed_pc" ]]; then
      grep -Eq "$start  $name +" <<<"$text" && fail "$name is listed among the hosts not passed"
      continue
    fi
    count=$(grep -Ec "$start  $name +$verdict( |\"|$)" <<<"$text" || true)
    [[ $count -eq 1 ]] || fail "$name: $count lines with the verdict '$verdict' in $where"
  done
}

# The round ten days ago, for the "earlier" PC alone: a real run over SSH, whose result
# is then dated back, since the test cannot wait ten days. The summary judges a result's
# age by the time in the document ("finished_at"), so that is set back; the file's time
# too, for an admin who looks with ls.
earlier=$(printf '%s\n' "${pcs[@]}" | awk '$2 ~ /(^|,)earlier(,|$)/ { print $1 }')
status=0
start=$(date +%s.%N)
playbook "$earlier_inventory" "$work/earlier.out" || status=$?
earlier_wall=$(seconds_since "$start")
[[ $status -eq 0 ]] || { cat "$work/earlier.out" >&2; fail "the round for $earlier ended with $status"; }
earlier_result="$work/controller/results/$earlier.json"
[[ -f $earlier_result ]] || fail "the round for $earlier kept no result"
ten_days_ago=$(date -u -d '10 days ago' +%Y-%m-%dT%H:%M:%SZ)
sed -i -E "s/(\"finished_at\": *\")[^\"]*\"/\1$ten_days_ago\"/" "$earlier_result"
grep -Fq "\"$ten_days_ago\"" "$earlier_result" || fail "the result of $earlier has no finished_at"
touch -d "$ten_days_ago" "$earlier_result"

# This round: every other PC.
status=0
start=$(date +%s.%N)
playbook "$inventory" "$work/playbook.out" || status=$?
wall=$(seconds_since "$start")
[[ $status -eq 2 || $status -eq 4 ]] || fail "ansible-playbook ended with $status, not 2 or 4"

# The summary the playbook printed last: each PC of this round once, with its verdict.
# It is given no --max-age, so the earlier PC's result is counted as it is (passed).
summary=$(sed -n '/TASK \[Summary\]/,/PLAY RECAP/p' "$work/playbook.out")
expect_verdicts "$summary" '"' "$earlier" "the summary"
grep -Fq '"  passed                  4",' <<<"$summary" || fail "not 4 PCs passed"
grep -Fq '"11 hosts from 10 files.",' <<<"$summary" || fail "the PCs were not counted once each"
grep -Eq '"  pc-06 +not met +System +29 physical memory' <<<"$summary" ||
  fail "pc-06 is not shown with the failure that decided it"
grep -Eq '"  pc-10 +not met +Volume +[0-9]+ .*overlay' <<<"$summary" ||
  fail "pc-10 is not shown with its file system"
grep -Eq '^pc-07 +: .*failed=1' "$work/playbook.out" || fail "the recap does not fail pc-07"
grep -Eq "^$unreachable +: .*unreachable=1" "$work/playbook.out" || fail "the recap: $unreachable"
grep -Eq "^$earlier +:" "$work/playbook.out" && fail "this round targeted $earlier"

# The admin's summary over the whole fleet and the results of every round: the earlier
# PC's result is too old to count, the unreachable PC has none, each PC once.
printf '%s\n' "${pcs[@]%% *}" "$unreachable" >"$work/controller/fleet.txt"
status=0
"$source_dir/build/bin/orx-precheck" --summarize "$work/controller/results" \
  --expect "$work/controller/fleet.txt" --max-age 7d >"$work/fleet-summary.out" 2>&1 || status=$?
fleet_summary=$(cat "$work/fleet-summary.out")
[[ $status -eq 1 ]] || fail "the fleet summary ended with $status, not 1: $fleet_summary"
expect_verdicts "$fleet_summary" '^' "" "the fleet summary"
grep -Eq '^  passed +3$' <<<"$fleet_summary" || fail "not 3 PCs passed in the fleet summary"
grep -Eq '^  stale +1$' <<<"$fleet_summary" || fail "not 1 PC stale in the fleet summary"
grep -Fxq '11 hosts from 10 files.' <<<"$fleet_summary" || fail "the fleet summary counted a PC twice"

cat "$work/fleet-summary.out"
echo "SSH fleet: the round for $earlier alone in ${earlier_wall} s, then $((${#pcs[@]} - 1)) PCs" \
  "and 1 unreachable in ${wall} s; each verdict as expected"
if [[ -n ${ORX_FLEET_TIMES:-} ]]; then
  echo "$(date -u +%FT%TZ) pcs=$((${#pcs[@]} - 1)) unreachable=1 forks=$ANSIBLE_FORKS wall_s=$wall" \
    "one_pc_round_s=$earlier_wall" >>"$ORX_FLEET_TIMES"
fi
