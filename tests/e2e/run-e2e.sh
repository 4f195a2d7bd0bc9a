#!/usr/bin/env bash
# End-to-end tests on emulated PCs: boots Debian's own kernel under QEMU (software
# emulation) on the hardware a scenario describes, runs the terminal program there with
# the scenario's requirements files and checks the reports and exit statuses it brings
# back. docs/e2e.md explains the scenarios.
#
#   tests/e2e/run-e2e.sh                      every scenario
#   tests/e2e/run-e2e.sh seabios-ahci ...     the named scenarios
#   tests/e2e/run-e2e.sh --list               the scenario names
#
# Options: --program PATH (default build-e2e/bin/orx-precheck, built when missing),
# --work DIR (scratch and the kernel cache, default build-e2e).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
work=$repo/build-e2e
program=
# Another folder of scenarios: the control experiments of tests/e2e/control, which the
# normal stage of ./test.sh does not boot.
scenario_folder=${ORX_E2E_SCENARIOS:-$here/scenarios}

# Bounds: a guest that hangs is killed; a program run that hangs is killed in the guest.
# ORX_E2E_BOOT_LIMIT raises the first on a machine so busy that a boot takes longer.
boot_limit_seconds=${ORX_E2E_BOOT_LIMIT:-420}
run_limit_seconds=600

usage() { sed -n '2,12s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; }
log() { printf '%s\n' "$*" >&2; }
die() {
  log "run-e2e: $*"
  exit 2
}

scenario_names() {
  local file
  for file in "$scenario_folder"/*.sh; do
    basename "$file" .sh
  done
}

# ---------------------------------------------------------------------------------------
# The kernel: Debian's current amd64 image, downloaded once into the cache and unpacked
# there, never installed on the host.

kernel_dir=
kernel_release=

find_kernel() {
  local cache=$work/cache package="" deb
  mkdir -p "$cache"
  package=$(apt-cache depends linux-image-amd64 2>/dev/null |
    awk '/Depends: linux-image-[0-9]/ { print $2; exit }') || true
  if [ -z "$package" ]; then
    apt-get update -qq >/dev/null 2>&1 || true
    package=$(apt-cache depends linux-image-amd64 2>/dev/null |
      awk '/Depends: linux-image-[0-9]/ { print $2; exit }') || true
  fi
  if [ -n "$package" ] && [ ! -d "$cache/$package" ]; then
    log "e2e: fetching $package"
    rm -f "$cache/$package"_*.deb
    if ! (cd "$cache" && apt-get download -o APT::Sandbox::User=root "$package" >/dev/null 2>&1); then
      apt-get update -qq >/dev/null 2>&1 || true
      (cd "$cache" && apt-get download -o APT::Sandbox::User=root "$package" >/dev/null 2>&1) ||
        log "e2e: could not download $package"
    fi
    for deb in "$cache/$package"_*.deb; do
      [ -f "$deb" ] || continue
      rm -rf "$cache/$package.unpacking"
      dpkg-deb -x "$deb" "$cache/$package.unpacking"
      mv "$cache/$package.unpacking" "$cache/$package"
      rm -f "$deb"
      # An unpacked kernel takes some 400 MB; the one it replaces is not needed again.
      find "$cache" -maxdepth 1 -type d -name 'linux-image-*' ! -name "$package" \
        -exec rm -rf {} +
    done
  fi
  # Without the archive (offline), any kernel unpacked earlier still serves.
  if [ -z "$package" ] || [ ! -d "$cache/$package" ]; then
    package=$(find "$cache" -maxdepth 1 -type d -name 'linux-image-*-amd64' -printf '%f\n' |
      sort -V | tail -n 1)
  fi
  # shellcheck disable=SC2015  # die when either test fails
  [ -n "$package" ] && [ -d "$cache/$package" ] || die "no Debian kernel available"
  kernel_dir=$cache/$package
  kernel_release=${package#linux-image-}
  [ -f "$kernel_dir/boot/vmlinuz-$kernel_release" ] || die "$package holds no kernel image"
}

# ---------------------------------------------------------------------------------------
# The initramfs: busybox, the first-stage init and the driver modules with everything
# they depend on, decompressed (busybox insmod reads plain .ko files only).

# The drivers every scenario may need, with their parameters. USB disks are announced
# at once instead of after the usual one-second settle time.
# The NVMe time-outs are those of an emulated machine (see "Booting"): the admin queue's
# is the most the parameter takes.
guest_modules=(
  crc32c_generic ext4
  sd_mod ahci
  "nvme_core io_timeout=600 admin_timeout=255" nvme
  virtio_pci virtio_blk
  xhci_pci "usb_storage delay_use=0"
  dm_crypt ecb xts af_alg algif_skcipher
)

declare -A module_path=()
declare -A module_loaded=()
module_order=()

index_modules() {
  local file name
  while IFS= read -r file; do
    name=${file##*/}
    name=${name%%.ko*}
    module_path[${name//-/_}]=$file
  done < <(find "$kernel_dir/lib/modules/$kernel_release/kernel" -name '*.ko*')
}

# Writes the plain module to $2 and prints its dependencies (comma list).
unpack_module() {
  case "$1" in
    *.ko) cp "$1" "$2" ;;
    *.ko.xz) xz -dc "$1" >"$2" ;;
    *.ko.zst) zstd -qdc "$1" >"$2" ;;
    *.ko.gz) gzip -dc "$1" >"$2" ;;
    *) die "unknown module format: $1" ;;
  esac
  tr '\0' '\n' <"$2" | sed -n 's/^depends=//p' | head -n 1
}

add_module() { # name destination-folder
  local name=${1//-/_} folder=$2 dependency dependencies
  [ -n "${module_loaded[$name]:-}" ] && return 0
  module_loaded[$name]=1
  [ -n "${module_path[$name]:-}" ] || die "module $name is not in $kernel_release"
  dependencies=$(unpack_module "${module_path[$name]}" "$folder/$name.ko")
  for dependency in ${dependencies//,/ }; do
    add_module "$dependency" "$folder"
  done
  module_order+=("$name")
}

initramfs=

build_initramfs() {
  local stage=$work/initramfs entry name parameters
  rm -rf "$stage"
  mkdir -p "$stage"/{bin,dev,proc,sys,newroot,lib/e2e-modules}
  cp /bin/busybox "$stage/bin/busybox"
  cp "$here/guest/stage1-init" "$stage/init"
  chmod +x "$stage/init"
  index_modules
  declare -A parameters_of=()
  for entry in "${guest_modules[@]}"; do
    name=${entry%% *}
    parameters=${entry#"$name"}
    parameters_of[${name//-/_}]=${parameters# }
    add_module "$name" "$stage/lib/e2e-modules"
  done
  for name in "${module_order[@]}"; do
    printf '%s %s\n' "$name" "${parameters_of[$name]:-}"
  done >"$stage/lib/e2e-modules/order"
  initramfs=$work/initramfs.cpio.gz
  (cd "$stage" && find . | LC_ALL=C sort | cpio -o -H newc --quiet | gzip -1) >"$initramfs"
}

# ---------------------------------------------------------------------------------------
# Scenario building blocks, called from a scenario's machine function.

firmware_kind=seabios
computer=E2E-PC
kernel_words=()
qemu_devices=()
smbios_options=()
wait_devices=()
root_disk_image=
root_boot_code=
luks_wanted=
run_names=()
scenario_dir=
root_stage=
disk_counter=0

# firmware seabios|ovmf
firmware() { firmware_kind=$1; }

# computer_name NAME: the guest's host name, which names the report.
computer_name() { computer=$1; }

# clock_ahead SECONDS: the guest's clock moves this far ahead before any disk driver is
# loaded (stage1-init), for figures that count the guest's time, such as power-on hours.
clock_ahead() { kernel_words+=("orx_e2e.clock_ahead=$1"); }

# smbios TEXT: one -smbios option, for example "type=1,serial=ABC".
smbios() { smbios_options+=(-smbios "$1"); }

boot_code_bytes() {
  case "$1" in
    # xor ax,ax; mov ss,ax; mov sp,7C00h: how Microsoft's boot code starts.
    microsoft) printf '\x33\xc0\x8e\xd0\xbc\x00\x7c' ;;
    # jmp short 65h; nop: how GRUB's boot.img starts.
    grub) printf '\xeb\x63\x90' ;;
    none) ;;
    *) die "unknown boot code: $1" ;;
  esac
}

# root_disk BOOT-CODE QEMU-PROPERTIES [KIND]: the disk that holds the installed system,
# 2 GiB with a 768 MiB ext4 root partition; sector 0 starts with the given boot code.
# KIND is ahci (the default) or nvme; an NVMe disk needs a serial= property.
root_disk() {
  root_boot_code=$1
  root_disk_image=$scenario_dir/disks/root.img
  qemu_devices+=(-drive "file=$root_disk_image,if=none,id=root,format=raw")
  case "${3:-ahci}" in
    ahci) qemu_devices+=(-device "ide-hd,drive=root,bus=ide.0,$2") ;;
    nvme) qemu_devices+=(-device "nvme,drive=root,$2") ;;
    *) die "unknown root disk kind: $3" ;;
  esac
}

# add_disk KIND SIZE [QEMU-PROPERTIES] [WAIT-DEVICE]: an empty disk on an NVMe, virtio,
# USB or second AHCI port.
add_disk() {
  local kind=$1 size=$2 properties=${3:-} device=${4:-} id image
  disk_counter=$((disk_counter + 1))
  id=disk$disk_counter
  image=$scenario_dir/disks/$id.img
  truncate -s "$size" "$image"
  qemu_devices+=(-drive "file=$image,if=none,id=$id,format=raw")
  case "$kind" in
    nvme) qemu_devices+=(-device "nvme,drive=$id${properties:+,$properties}") ;;
    virtio) qemu_devices+=(-device "virtio-blk-pci,drive=$id${properties:+,$properties}") ;;
    usb) qemu_devices+=(-device "qemu-xhci,id=xhci$disk_counter"
      -device "usb-storage,bus=xhci$disk_counter.0,drive=$id${properties:+,$properties}") ;;
    ahci) qemu_devices+=(-device "ide-hd,drive=$id,bus=ide.$disk_counter${properties:+,$properties}") ;;
    *) die "unknown disk kind: $kind" ;;
  esac
  [ -z "$device" ] || wait_devices+=("$device")
}

# luks_partition: a second partition on the root disk holding a LUKS container made on
# the host; cryptsetup and the key go into the installed system (/e2e/vault.key).
luks_partition() { luks_wanted=1; }

# program_run NAME [Key=Value...]: one run of the program with the default requirements
# file changed by the given keys. Runs go in the order they are declared.
program_run() {
  local name=$1 folder
  shift
  run_names+=("$name")
  folder=$root_stage/e2e/runs/$(printf '%02d' "${#run_names[@]}")-$name
  mkdir -p "$folder"
  printf '%s\n' "$@" >"$folder/overrides"
  awk -F= '
    NR == FNR { if ($0 != "") { wanted[$1] = substr($0, length($1) + 2); used[$1] = 0 } next }
    ($1 in wanted) { print $1 "=" wanted[$1]; used[$1] = 1; next }
    { print }
    END { for (key in used) if (!used[key]) { print "no key " key > "/dev/stderr"; exit 1 } }
  ' "$folder/overrides" "$repo/resources/OrxConfig.ini" >"$folder/OrxConfig.ini" ||
    die "run $name: unknown requirement key"
  rm -f "$folder/overrides"
}

# run_as_user NAME USER: the named run is started by an ordinary user (made in the
# guest when missing) instead of root.
run_as_user() {
  local folder
  folder=$(find "$root_stage/e2e/runs" -maxdepth 1 -name "*-$1")
  [ -n "$folder" ] || die "run_as_user: no run named $1"
  printf '%s\n' "$2" >"$folder/as-user"
}

# run_arguments NAME ARGUMENT...: the program's command line for the named run.
run_arguments() {
  local folder name=$1
  shift
  folder=$(find "$root_stage/e2e/runs" -maxdepth 1 -name "*-$name")
  [ -n "$folder" ] || die "run_arguments: no run named $name"
  printf '%s ' "$@" >"$folder/arguments"
}

# before_run NAME SHELL-TEXT: commands the guest runs (as root, busybox sh) right before
# the named run.
before_run() {
  local folder
  folder=$(find "$root_stage/e2e/runs" -maxdepth 1 -name "*-$1")
  [ -n "$folder" ] || die "before_run: no run named $1"
  printf '%s\n' "$2" >>"$folder/before"
}

# ---------------------------------------------------------------------------------------
# The installed system on the root disk.

# Copies a program with every shared library it loads (and the loader) into the root.
copy_with_libraries() { # source destination-inside-root
  local library
  mkdir -p "$root_stage$(dirname "$2")"
  cp -L "$1" "$root_stage$2"
  while IFS= read -r library; do
    [ -e "$root_stage$library" ] && continue
    mkdir -p "$root_stage$(dirname "$library")"
    cp -L "$library" "$root_stage$library"
  done < <(ldd "$1" | awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^\//) print $i }')
}

prepare_root_stage() {
  mkdir -p "$root_stage"/{bin,dev,proc,sys,tmp,run,etc,opt/orx,e2e/runs}
  cp /bin/busybox "$root_stage/bin/busybox"
  cp "$here/guest/stage2-init" "$root_stage/e2e/init"
  chmod +x "$root_stage/e2e/init"
  copy_with_libraries "$program" /opt/orx/orx-precheck
  # The download helper beside it, as in the program's own folder.
  copy_with_libraries "$(dirname "$program")/orx-precheck-download" /opt/orx/orx-precheck-download
  cp /etc/os-release "$root_stage/etc/os-release"
  echo 0e2e0e2e0e2e0e2e0e2e0e2e0e2e0e2e >"$root_stage/etc/machine-id"
}

finish_root_stage() {
  echo "$computer" >"$root_stage/e2e/hostname"
  echo "$run_limit_seconds" >"$root_stage/e2e/run-limit"
  printf '%s\n' "${wait_devices[@]}" >"$root_stage/e2e/wait-devices"
  if [ -n "$luks_wanted" ]; then
    copy_with_libraries "$(command -v cryptsetup)" /usr/sbin/cryptsetup
    printf 'orx-e2e-vault-key' >"$root_stage/e2e/vault.key"
  fi
}

# Sector 0 (boot code, partition table, 55 AA), the ext4 root made from the stage
# folder, and the LUKS container.
build_root_disk() {
  local image=$root_disk_image root_mib=768 luks_mib=32 table
  truncate -s 2G "$image"
  table="label: dos
label-id: 0x4f525831
start=2048, size=$((root_mib * 2048)), type=83"
  if [ -n "$luks_wanted" ]; then
    table+="
start=$(((1 + root_mib) * 2048)), size=$((luks_mib * 2048)), type=83"
  fi
  sfdisk -q "$image" <<<"$table" >/dev/null
  mkfs.ext4 -q -F -L orx-e2e-root -E offset=$((1024 * 1024)) -d "$root_stage" \
    "$image" "${root_mib}M" >/dev/null
  if [ -n "$luks_wanted" ]; then
    local vault=$scenario_dir/disks/vault.img
    truncate -s "${luks_mib}M" "$vault"
    cryptsetup luksFormat --batch-mode --type luks1 --pbkdf-force-iterations 1000 \
      --key-file "$root_stage/e2e/vault.key" "$vault" >/dev/null
    dd if="$vault" of="$image" bs=1M seek=$((1 + root_mib)) conv=notrunc,sparse status=none
    rm -f "$vault"
  fi
  boot_code_bytes "$root_boot_code" | dd of="$image" conv=notrunc status=none
}

# ---------------------------------------------------------------------------------------
# Booting: one guest at a time, bounded, killed by its PID when it overstays.

qemu_pid=
stop_guest() {
  if [ -n "$qemu_pid" ] && kill -0 "$qemu_pid" 2>/dev/null; then
    kill "$qemu_pid" 2>/dev/null || true
    sleep 1
    kill -9 "$qemu_pid" 2>/dev/null || true
  fi
  qemu_pid=
}

boot_guest() {
  local firmware_options=() command started elapsed
  if [ "$firmware_kind" = ovmf ]; then
    cp /usr/share/OVMF/OVMF_VARS.fd "$scenario_dir/OVMF_VARS.fd"
    firmware_options=(
      -drive "if=pflash,format=raw,unit=0,readonly=on,file=/usr/share/OVMF/OVMF_CODE.fd"
      -drive "if=pflash,format=raw,unit=1,file=$scenario_dir/OVMF_VARS.fd")
  fi
  # The guest's clock counts instructions and jumps ahead whenever the guest waits, so
  # the program's pauses cost no real time. A shift of 3 makes an instruction last
  # 8 ns of guest time: fast enough for the firmware's busy waits, slow enough that the
  # guest's time limits stay far above what a run needs. The jumps have a price: while
  # the guest waits for a transfer that QEMU finishes on a host thread in real time, its
  # clock runs from timer to timer, so on a crowded host a disk can seem to take minutes.
  # The guests' disk time-outs are therefore ten minutes and more instead of 30 s, and
  # no long sleep happens while a disk is in use (clock_ahead).
  # loglevel=5 puts the kernel's disk warnings on the console beside the runs' marks,
  # for disk_fault_outside_runs.
  command=(qemu-system-x86_64 -M q35 -accel tcg -icount "shift=${ORX_E2E_ICOUNT_SHIFT:-3},sleep=off"
    -cpu max -m 1024 -smp 1 -nodefaults -display none -monitor none -no-reboot
    "${firmware_options[@]}" "${smbios_options[@]}" "${qemu_devices[@]}"
    -kernel "$kernel_dir/boot/vmlinuz-$kernel_release" -initrd "$initramfs"
    -append "console=ttyS0 quiet loglevel=5 panic=-1${kernel_words[*]:+ ${kernel_words[*]}}")
  printf '%q ' "${command[@]}" >"$scenario_dir/qemu-command"
  : >"$scenario_dir/results.txt"
  started=$SECONDS
  "${command[@]}" -serial "file:$scenario_dir/console.log" \
    -serial "file:$scenario_dir/results.txt" >"$scenario_dir/qemu.log" 2>&1 &
  qemu_pid=$!
  while kill -0 "$qemu_pid" 2>/dev/null; do
    if [ $((SECONDS - started)) -ge "$boot_limit_seconds" ]; then
      log "e2e: the guest ran longer than $boot_limit_seconds s; stopping it"
      stop_guest
      break
    fi
    sleep 0.5
  done
  wait "$qemu_pid" 2>/dev/null || true
  qemu_pid=
  elapsed=$((SECONDS - started))
  log "e2e: guest of $scenario ran $elapsed s"
}

# Turns the guest's marked base64 blocks into files below results/.
unpack_results() {
  local line name="" buffer=$scenario_dir/block.b64
  mkdir -p "$scenario_dir/results"
  while IFS= read -r line; do
    line=${line%$'\r'}
    # OVMF draws on every serial port, so a marker may follow its screen codes.
    case "$line" in
      *"@@E2E-BEGIN "*)
        name=${line#*@@E2E-BEGIN }
        : >"$buffer"
        ;;
      *"@@E2E-END "*)
        [ -n "$name" ] || continue
        mkdir -p "$(dirname "$scenario_dir/results/$name")"
        base64 -d "$buffer" >"$scenario_dir/results/$name" || log "e2e: damaged block $name"
        name=""
        ;;
      *) [ -z "$name" ] || printf '%s\n' "$line" >>"$buffer" ;;
    esac
  done <"$scenario_dir/results.txt"
  rm -f "$buffer"
}

# A run that died of a signal explains itself in the log and in results/<run>/backtrace.txt:
# the program's own trace from its console output, names demangled, and the stack of
# every thread as gdb reads it from the core the guest left on its root disk, with the
# guest's libraries (copies of the host's) as the system root.
explain_signal_deaths() {
  local status_file folder run status
  for status_file in "$scenario_dir"/results/*/status; do
    [ -f "$status_file" ] || continue
    status=$(cat "$status_file")
    case "$status" in '' | *[!0-9]*) continue ;; esac
    [ "$status" -gt 128 ] || continue
    folder=$(dirname "$status_file")
    run=$(basename "$folder")
    {
      echo "== $run died of signal $((status - 128)); the program's own trace:"
      sed -n '/: fatal signal /,$p' "$folder/console.txt" 2>/dev/null | c++filt
      copy_core "$run" "$folder/core" && stacks_from_core "$folder/core"
    } >"$folder/backtrace.txt" 2>&1
    sed 's/^/  | /' "$folder/backtrace.txt" >&2
  done
}

# The core named after the run (see stage2-init), read from the root file system of the
# powered-off guest's disk.
copy_core() { # run destination
  local image="$root_disk_image?offset=$((1024 * 1024))" name
  name=$(debugfs -R "ls -p /e2e/cores" "$image" 2>/dev/null |
    awk -F/ -v prefix="$1." 'index($6, prefix) == 1 { print $6; exit }')
  if [ -z "$name" ]; then
    echo "== no core file from $1 in the guest's /e2e/cores"
    return 1
  fi
  debugfs -R "dump /e2e/cores/$name $2" "$image" >/dev/null 2>&1
  echo "== every thread's stack, from its core ($name):"
}

stacks_from_core() { # core
  if ! command -v gdb >/dev/null; then
    echo "(gdb is missing, see E2E_PACKAGES in scripts/packages.sh)"
    return 0
  fi
  DEBUGINFOD_URLS="" gdb -batch -nx -ex "set sysroot $root_stage" -ex "info threads" \
    -ex "thread apply all bt" "$root_stage/opt/orx/orx-precheck" "$1" 2>&1
}

# ---------------------------------------------------------------------------------------
# Assertions, called from a scenario's verify function. Report and console texts are
# compared line by line with carriage returns removed; TEXT is a fixed string.

failures=0
checks=0

result_file() { # run file
  local folder
  folder=$(find "$scenario_dir/results" -maxdepth 1 -name "*-$1" 2>/dev/null | head -n 1)
  printf '%s\n' "${folder:-$scenario_dir/results/missing-$1}/$2"
}

note_outcome() { # ok? description
  checks=$((checks + 1))
  if [ "$1" = 0 ]; then
    log "  ok   $2"
  else
    failures=$((failures + 1))
    log "  FAIL $2"
  fi
}

contains() { # file text
  # grep reads to the end (no -q), so the pipeline never dies of a broken pipe.
  [ -f "$1" ] && tr -d '\r' <"$1" | grep -F -- "$2" >/dev/null
}

expect_status() { # run code
  local file status
  file=$(result_file "$1" status)
  status=$(cat "$file" 2>/dev/null || echo none)
  [ "$status" = "$2" ]
  note_outcome $? "$1: exit status $2 (got $status)"
}

expect_report() { # run text
  contains "$(result_file "$1" report.txt)" "$2"
  note_outcome $? "$1: report has \"$(printf '%s' "$2" | tr '\t' ' ')\""
}

expect_no_report() { # run text
  # shellcheck disable=SC2251  # the negated status is read on the next line
  ! contains "$(result_file "$1" report.txt)" "$2"
  note_outcome $? "$1: report lacks \"$(printf '%s' "$2" | tr '\t' ' ')\""
}

expect_console() { # run text
  contains "$(result_file "$1" console.txt)" "$2"
  note_outcome $? "$1: console shows \"$(printf '%s' "$2" | tr '\t' ' ')\""
}

expect_backtrace() { # run text
  contains "$(result_file "$1" backtrace.txt)" "$2"
  note_outcome $? "$1: backtrace has \"$2\""
}

expect_no_console() { # run text
  # shellcheck disable=SC2251  # the negated status is read on the next line
  ! contains "$(result_file "$1" console.txt)" "$2"
  note_outcome $? "$1: console lacks \"$(printf '%s' "$2" | tr '\t' ' ')\""
}

# The number of lines of the report that start with TEXT.
expect_report_count() { # run text count
  local got
  got=$(tr -d '\r' <"$(result_file "$1" report.txt)" 2>/dev/null | grep -cF -- "$2" || true)
  [ "$got" = "$3" ]
  note_outcome $? "$1: report has \"$(printf '%s' "$2" | tr '\t' ' ')\" $3 times (got $got)"
}

# A behaviour the emulated hardware cannot show: said, not asserted.
skip_check() { log "  skip $*"; }

# A known fault of the product: the right outcome is named, today's is shown, and
# neither fails the scenario. Once the fault is fixed the line says so.
known_fault() { # run right-status message
  local status
  status=$(cat "$(result_file "$1" status)" 2>/dev/null || echo none)
  if [ "$status" = "$2" ]; then
    log "  note $1: exit status $2 as it should be; the known fault seems fixed: $3"
  else
    log "  skip $1: exit status should be $2, is $status; known fault: $3"
  fi
}

# ---------------------------------------------------------------------------------------

run_scenario() {
  scenario=$1
  local file=$scenario_folder/$scenario.sh
  # Each scenario runs in a subshell of its own, which inherits no traps.
  trap stop_guest EXIT
  trap 'stop_guest; exit 130' INT TERM
  [ -f "$file" ] || die "no scenario named $scenario (see --list)"
  scenario_dir=$work/out/$scenario
  root_stage=$scenario_dir/root
  rm -rf "$scenario_dir"
  mkdir -p "$scenario_dir/disks"
  firmware_kind=seabios computer=E2E-PC root_disk_image="" root_boot_code="" luks_wanted=""
  qemu_devices=() smbios_options=() wait_devices=() run_names=() disk_counter=0 kernel_words=()
  failures=0 checks=0
  # shellcheck source=/dev/null
  source "$file"
  log "== e2e scenario $scenario: $(describe)"
  prepare_root_stage
  machine
  [ -n "$root_disk_image" ] || die "$scenario: no root_disk"
  finish_root_stage
  build_root_disk
  boot_guest
  unpack_results
  explain_signal_deaths
  grep -q '^@@E2E-DONE' "$scenario_dir/results.txt" ||
    note_outcome 1 "the guest finished every run (see $scenario_dir/console.log)"
  verify
  if [ "$failures" -eq 0 ]; then
    log "== $scenario: passed ($checks checks)"
    [ -n "${ORX_E2E_KEEP:-}" ] || rm -rf "$scenario_dir/disks" "$root_stage"
    return 0
  fi
  log "== $scenario: $failures of $checks checks failed; the guest's files are in $scenario_dir"
  return 1
}

# The first disk time-out or I/O error the guest's kernel logged while none of the
# program's runs was going on: a fault of the emulated machine (a crowded host), not of
# the program. A fault during a run may be the program's doing and is never excused.
disk_fault_outside_runs() { # console-log
  [ -f "$1" ] || return 0
  tr -d '\r' <"$1" | awk '
    /e2e-stage2: run .* starts/ { inside = 1; next }
    /e2e-stage2: run .* ended/ { inside = 0; next }
    !inside && /I\/O error|EXT4-fs error|(nvme|ata[0-9]|sd |scsi|virtio_blk).*(timeout|timed out)/ {
      print; exit
    }'
}

# A scenario whose guest's disks failed outside the program's runs boots once more; the
# first boot's files stay in out/<scenario>.first-boot.
run_scenario_once_more_on_disk_fault() { # name
  local fault
  (run_scenario "$1") && return 0
  fault=$(disk_fault_outside_runs "$work/out/$1/console.log")
  [ -n "$fault" ] || return 1
  log "e2e: $1: infrastructure, not the program: the emulated machine's kernel logged \"$fault\" outside the program's runs; booting the scenario once more"
  rm -rf "$work/out/$1.first-boot"
  mv "$work/out/$1" "$work/out/$1.first-boot"
  (run_scenario "$1")
}

main() {
  local names=() name passed=0 failed=0
  while [ $# -gt 0 ]; do
    case "$1" in
      --list)
        scenario_names
        return 0
        ;;
      --program)
        program=$2
        shift
        ;;
      --work)
        work=$2
        shift
        ;;
      -h | --help)
        usage
        return 0
        ;;
      -*) die "unknown option $1" ;;
      *) names+=("$1") ;;
    esac
    shift
  done
  [ ${#names[@]} -gt 0 ] || mapfile -t names < <(scenario_names)
  for name in "${names[@]}"; do
    [ -f "$scenario_folder/$name.sh" ] || die "no scenario named $name (see --list)"
  done
  for tool in qemu-system-x86_64 cpio sfdisk mkfs.ext4 cryptsetup dpkg-deb; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/packages.sh lists E2E_PACKAGES)"
  done
  [ -x /bin/busybox ] || die "/bin/busybox is missing (busybox-static)"
  if [ -z "$program" ]; then
    program=$work/bin/orx-precheck
    if [ ! -x "$program" ]; then
      cmake -S "$repo" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
      cmake --build "$work" -j2 --target orx-precheck
    fi
  fi
  [ -x "$program" ] || die "no program at $program"
  program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
  find_kernel
  build_initramfs
  log "e2e: kernel $kernel_release, program $program"
  for name in "${names[@]}"; do
    if run_scenario_once_more_on_disk_fault "$name"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
  done
  echo "e2e: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# Sourced by tests/e2e/disk-fault-test.sh for its functions alone.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
