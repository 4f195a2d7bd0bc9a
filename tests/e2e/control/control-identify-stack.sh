# shellcheck shell=bash  # sourced by tests/e2e/run-e2e.sh (ORX_E2E_SCENARIOS=tests/e2e/control)
# The control experiment of docs/robustness.md: the seabios-ahci PC, but instead of the
# program a few lines of C (identify_stack_loop.c) that send IDENTIFY DEVICE through
# SG_IO into a stack buffer and then write a file over that stack memory, again and
# again, counting every byte of the stack that changed behind their back. The program
# itself only prints its version, so that what is seen belongs to the emulated machine
# and the guest's kernel alone. ORX_E2E_CONTROL_ITERATIONS sets the loop's length
# (default 10000), ORX_E2E_CONTROL_TIMEOUT_MS the time the guest's kernel gives each
# IDENTIFY; a long loop needs ORX_E2E_BOOT_LIMIT raised. Every boot's summary
# line is added to control.log in the work folder. docs/robustness.md ("Cause.") has
# the command and what it found.
describe() { echo "control: IDENTIFY into a stack buffer and a file write, in a loop, on the seabios-ahci PC"; }

control_iterations=${ORX_E2E_CONTROL_ITERATIONS:-10000}
# The time the guest's kernel gives each IDENTIFY, 15 s as the program's by default.
control_timeout_ms=${ORX_E2E_CONTROL_TIMEOUT_MS:-15000}

# The loop runs between the runs' marks, so that a disk fault the guest's kernel logs
# during it counts as a fault of the run and is not excused as the emulated machine's.
control_loop() { # run iterations [sync-every [late-copy-at [timeout-ms]]]
  local run=$1
  shift
  before_run "$run" "echo 'e2e-stage2: run $run-loop starts' >/dev/kmsg
/e2e/identify-stack-loop /dev/sda /opt/orx/control.txt $* 2>&1 | tee /dev/ttyS0
echo 'e2e-stage2: run $run-loop ended' >/dev/kmsg"
}

machine() {
  # The hardware of seabios-ahci, where the crash was caught.
  firmware seabios
  computer_name E2E-SEABIOS
  root_disk microsoft "model=ORX E2E Disk Model 0123456789,serial=ORXSN0001,ver=E2EFW123"
  smbios "type=0,vendor=ORX E2E Firmware Inc.,version=E2E.BIOS.0042,date=07/15/2023"
  smbios "type=1,manufacturer=ORX Test Machines,product=E2E Model 7,serial=ORX-SERIAL-0815"
  smbios "type=17,loc_pfx=ORXSLOT,part=ORX-RAM-PN-4711,manufacturer=ORX Memory,speed=3200"

  # Static, so it needs nothing of the guest's root but the kernel.
  # shellcheck disable=SC2154  # here and root_stage are run-e2e.sh's, which sources this
  cc -O2 -static -pthread -Wall -Wextra -Werror -o "$root_stage/e2e/identify-stack-loop" \
    "$here/control/identify_stack_loop.c" || die "identify_stack_loop.c does not build"

  # The check itself: one late copy made on purpose must be seen, byte for byte.
  program_run late-copy
  run_arguments late-copy --version
  control_loop late-copy 200 1 100
  program_run control
  run_arguments control --version
  control_loop control "$control_iterations" 1 0 "$control_timeout_ms"
}

expect_loop() { # run text
  contains "$(result_file "$1" before.txt)" "$2"
  note_outcome $? "$1: the loop says \"$2\""
}

expect_no_loop() { # run text
  # shellcheck disable=SC2251  # the negated status is read on the next line
  ! contains "$(result_file "$1" before.txt)" "$2"
  note_outcome $? "$1: the loop does not say \"$2\""
}

verify() {
  expect_loop late-copy "identify-stack-loop: iterations 200,"
  expect_loop late-copy ", corrupted iterations 1, "
  expect_loop late-copy ", first in iteration 100 at offsets 0 "
  # Every changed byte is a byte of the answer at its own place in the dead buffer.
  local summary
  summary=$(grep -ho 'corrupted bytes [0-9]* (like the identify page [0-9]*)' \
    "$(result_file late-copy before.txt)" 2>/dev/null || true)
  [[ $summary =~ bytes\ ([1-9][0-9]*)\ \(like\ the\ identify\ page\ ([0-9]+)\) ]] &&
    [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ]
  note_outcome $? "late-copy: every changed byte is the answer's ($summary)"

  # The finding: no byte of the stack changed behind the loop's back, and it did not die.
  expect_loop control "identify-stack-loop: iterations $control_iterations,"
  expect_loop control "canary over the dead buffer $control_iterations,"
  expect_loop control "corrupted iterations 0, corrupted bytes 0 (like the identify page 0), answers unlike the first 0,"
  expect_no_loop control "fatal signal"
  # A refused IDENTIFY (a time-out of the emulated disk) is told, not failed: it is the
  # emulated machine's and the loop checks its dead buffer all the same.
  local line
  line=$(grep -h '^identify-stack-loop: iterations' "$(result_file control before.txt)" \
    2>/dev/null || echo 'no summary')
  log "  note control: $line"
  # The work folder keeps every boot's line (run-e2e.sh removes a boot's files with the
  # next boot): the end, the load average and the summary.
  # shellcheck disable=SC2154  # work is run-e2e.sh's
  echo "$(date -u +%FT%TZ) $(cut -d' ' -f1-3 /proc/loadavg) timeout ${control_timeout_ms} ms: $line" \
    >>"$work/control.log"
  expect_status control 0
}
