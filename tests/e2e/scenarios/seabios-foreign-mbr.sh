# shellcheck shell=bash  # sourced by tests/e2e/run-e2e.sh
# The same PC with another boot loader's code (a GRUB-style jump) in sector 0: under a
# legacy BIOS that disk fails the hard disk check. An ordinary user, who cannot read the
# disk, is refused, and scanning anyway fails on the unread sector 0 instead of passing.
describe() { echo "SeaBIOS PC, AHCI disk with another boot loader's code in sector 0"; }

machine() {
  firmware seabios
  computer_name E2E-FOREIGN
  root_disk grub "model=ORX E2E Disk Model 0123456789,serial=ORXSN0002,ver=E2EFW123"
  program_run default
  # An ordinary user cannot read sector 0: refused, and with --unprivileged never a pass.
  program_run ordinary-user
  run_as_user ordinary-user scanner
  program_run unprivileged
  run_as_user unprivileged scanner
  run_arguments unprivileged --unprivileged
}

verify() {
  expect_status default 44
  expect_report default $'\tBIOSTYPE      :\tLEGACY BIOS'
  expect_report default $'\tisBootable          :\t1'
  expect_report default $'\teb63900000000000'
  expect_report default "Hard Disk Test FAIL for disk: 1, Error: 44"
  expect_report default "Error: 44"
  expect_status ordinary-user 103
  expect_console ordinary-user "Login with administrative rights and run System scan again."
  expect_console ordinary-user "sudo ./orx-precheck"
  expect_status unprivileged 5
  expect_report unprivileged "Hard Disk Test FAIL for disk: 1, Error: 5"
  expect_report unprivileged "SMART data could not be read for disk 1"
}
