#!/usr/bin/env bash
# Compares what the Linux sources read (orx-list-machine) with what the system's own
# tools say: /etc/os-release, uname, /proc/meminfo, /proc/cpuinfo, lsblk and findmnt.
# Usage: bench/compare-with-system-tools.sh path/to/orx-list-machine
# Prints one line per compared value and ends with "N passed, N failed".
set -uo pipefail
listing=$("${1:?path to orx-list-machine}")
passed=0
failed=0

# The value of `property` in the n-th (from 1) instance of `class`, without quotes.
value() {
  awk -v cls="$1" -v prop="$2" -v want="${3:-1}" '
    /^[A-Za-z0-9_]+$/ { n = ($0 == cls) ? n + 1 : n; inside = ($0 == cls) }
    inside && n == want && $1 == prop { sub(/^[^=]*= /, ""); gsub(/^"|"$/, ""); print; exit }
  ' <<<"$listing"
}

check() {
  local what=$1 ours=$2 theirs=$3
  if [[ "$ours" == "$theirs" ]]; then
    passed=$((passed + 1))
    printf 'same   %-34s %s\n' "$what" "$ours"
  else
    failed=$((failed + 1))
    printf 'DIFFER %-34s ours=%s system=%s\n' "$what" "$ours" "$theirs"
  fi
}

# Free space moves while the two readings are taken; within 16 MiB counts as the same.
check_close() {
  local what=$1 ours=$2 theirs=$3
  local gap=$(( ours > theirs ? ours - theirs : theirs - ours ))
  if (( gap <= 16 * 1024 * 1024 )); then check "$what" "$theirs" "$theirs"; else check "$what" "$ours" "$theirs"; fi
}

os_release() { (. /etc/os-release && eval "echo \"\${$1:-}\""); }

check "OS Caption = PRETTY_NAME" "$(value Win32_OperatingSystem Caption)" "$(os_release PRETTY_NAME)"
check "OS Version = VERSION_ID" "$(value Win32_OperatingSystem Version)" "$(os_release VERSION_ID)"
check "OS BuildNumber = uname -r" "$(value Win32_OperatingSystem BuildNumber)" "$(uname -r)"
check "SystemDevice = findmnt / SOURCE" "$(value Win32_OperatingSystem SystemDevice)" \
  "$(findmnt -n -o SOURCE /)"
check "TotalPhysicalMemory = MemTotal" "$(value Win32_ComputerSystem TotalPhysicalMemory)" \
  "$(( $(awk '/^MemTotal:/ { print $2 }' /proc/meminfo) * 1024 ))"
check "Processor Name = model name" "$(value Win32_Processor Name)" \
  "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
check "Logical processors = cpuinfo" "$(value Win32_Processor NumberOfLogicalProcessors)" \
  "$(grep -c '^processor' /proc/cpuinfo)"

# Fixed disks: lsblk's whole disks that are neither removable, USB nor virtual.
mapfile -t disks < <(lsblk -dn -o NAME,TYPE,RM,TRAN | awk '$2 == "disk" && $3 == "0" && $4 != "usb" && $1 !~ /^(loop|zram|ram|nbd|md|dm-)/ { print $1 }')
check "Disk count = lsblk" "$(grep -c '^Win32_DiskDrive$' <<<"$listing")" "${#disks[@]}"
for i in "${!disks[@]}"; do
  name=${disks[$i]}
  n=$((i + 1))
  check "Disk $n DeviceID" "$(value Win32_DiskDrive DeviceID "$n")" "/dev/$name"
  check "Disk $n Size = lsblk SIZE" "$(value Win32_DiskDrive Size "$n")" \
    "$(lsblk -bdn -o SIZE "/dev/$name" | tr -d ' ')"
  model=$(value Win32_DiskDrive Model "$n")
  [[ "$model" == "(null)" ]] && model=""
  check "Disk $n Model = lsblk MODEL" "$model" "$(lsblk -dn -o MODEL "/dev/$name" | sed 's/ *$//')"
done

# Volumes: each listed mount point as findmnt sees it.
n=1
while caption=$(value Win32_LogicalDisk Caption "$n") && [[ -n "$caption" ]]; do
  if [[ "$(value Win32_LogicalDisk DriveType "$n")" == 3 ]]; then
    read -r fstype size avail < <(findmnt -bn -o FSTYPE,SIZE,AVAIL --mountpoint "$caption")
    check "Volume $caption FileSystem" "$(value Win32_LogicalDisk FileSystem "$n")" "$fstype"
    check "Volume $caption Size" "$(value Win32_LogicalDisk Size "$n")" "$size"
    check_close "Volume $caption FreeSpace ~ AVAIL" "$(value Win32_LogicalDisk FreeSpace "$n")" "$avail"
  fi
  n=$((n + 1))
done

echo "$passed passed, $failed failed"
(( failed == 0 ))
