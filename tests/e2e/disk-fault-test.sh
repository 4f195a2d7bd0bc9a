#!/usr/bin/env bash
# Which guest kernel logs make run-e2e.sh boot a failed scenario once more: a disk fault
# outside the program's runs does (the emulated machine under a crowded host), one
# during a run does not (it may be the program's doing), and so does nothing else.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/run-e2e.sh
source "$here/run-e2e.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

expect_fault() { # description expected-line console-text
  printf '%s\n' "$3" >"$scratch/console.log"
  local got
  got=$(disk_fault_outside_runs "$scratch/console.log")
  if [ "$got" = "$2" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: expected [$2], got [$got]"
    failed=1
  fi
}

nvme_timeout='[   41.203] nvme nvme0: I/O 887 QID 1 timeout, aborting'
ext4_error='[   52.004] EXT4-fs error (device nvme0n1p1): ext4_journal_check_start:83: comm sh: Detected aborted journal'
ata_timeout='[   12.5] ata1.00: failed command: READ DMA: timeout'
starts='e2e-stage2: run 01-default starts'
ended='e2e-stage2: run 01-default ended with 0'

expect_fault "a clean boot is not excused" "" \
  "$(printf '%s\n' 'e2e-stage2: ready' "$starts" "$ended" '[ 70.1] reboot: Power down')"
expect_fault "an NVMe time-out before the first run is the machine's" "$nvme_timeout" \
  "$(printf '%s\n' 'e2e-stage2: ready' "$nvme_timeout" "$ext4_error" "$starts" "$ended")"
expect_fault "a time-out while the program runs is not excused" "" \
  "$(printf '%s\n' "$starts" "$ata_timeout" "$ended")"
expect_fault "a file system error between runs is the machine's" "$ext4_error" \
  "$(printf '%s\r\n' "$starts" "$ended" "$ext4_error" 'e2e-stage2: run 02-next starts')"
expect_fault "a program's own text about time-outs is not a disk fault" "" \
  "$(printf '%s\n' 'e2e-stage2: ready' '[ 3.0] e2e-stage2: the scan timed out' "$starts")"

exit "$failed"
