# shellcheck shell=bash  # sourced by tests/e2e/run-e2e.sh
# A PC whose only disk is an NVMe drive, as most PCs sold today: the drive's health log
# gives the start screen and the report their disk health figures. QEMU's drive reports
# 323 K (50 °C) and counts power-on hours from the guest's clock, so the guest's clock
# moves past its first hour before the drive's driver is loaded (with the
# instruction-counting clock that costs no real time; later, with the root file system on
# this very drive, such a jump would outrun its transfers).
describe() { echo "SeaBIOS PC with one NVMe drive: its health figures"; }

machine() {
  firmware seabios
  computer_name E2E-NVME
  root_disk microsoft "serial=ORXNVME0002" nvme
  clock_ahead 3700
  program_run default
  # A fault sent from outside while it scans: the program prints its stack, dies of the
  # signal and leaves a core, which the runner reads with gdb.
  program_run fault-sent
  # shellcheck disable=SC2016  # the text runs in the guest
  before_run fault-sent '(while ! pidof orx-precheck; do sleep 0.1; done
    sleep 1
    kill -SEGV $(pidof orx-precheck)) >/dev/null 2>&1 &'
}

verify() {
  expect_status default 0
  expect_report default $'\tNumber Of Hard Disk :\t1'
  expect_report default $'\tDeviceID            :\t/dev/nvme0n1'
  expect_report default $'\tStatus              :\tOK'
  expect_console default $'Hard Disk Model\t\t\t:\tQEMU NVMe Ctrl'
  expect_console default $'Hard Disk Temperature\t\t:\t50 (°C)'
  expect_console default $'Hard Disk Total Power On Hours\t:\t1(Remaining Hours : 43799)'
  expect_console default $'Bad Sector Remapped Count\t:\t0'
  expect_report default $'\t Hard Disk Model\t\t\t:\tQEMU NVMe Ctrl'
  # The degree sign takes the report's code page, so it is left out.
  expect_report default $'\t Hard Disk Temperature\t\t:\t50 '
  expect_report default $'\t Hard Disk Total Power On Hours\t:\t1(Remaining Hours : 43799)'
  expect_no_report default "Unable to Get SMART DATA"
  expect_no_report default "SMART data could not be read"

  expect_status fault-sent 139
  expect_console fault-sent "orx-precheck: fatal signal SIGSEGV (11) in thread "
  expect_console fault-sent "orx-precheck: stack of the thread:"
  expect_backtrace fault-sent "every thread's stack, from its core (02-fault-sent."
  expect_backtrace fault-sent " in main ("
}
