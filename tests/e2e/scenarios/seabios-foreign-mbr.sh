# The same PC with another boot loader's code (a GRUB-style jump) in sector 0: under a
# legacy BIOS that disk fails the hard disk check.
describe() { echo "SeaBIOS PC, AHCI disk with another boot loader's code in sector 0"; }

machine() {
  firmware seabios
  computer_name E2E-FOREIGN
  root_disk grub "model=ORX E2E Disk Model 0123456789,serial=ORXSN0002,ver=E2EFW123"
  program_run default
}

verify() {
  expect_status default 44
  expect_report default $'\tBIOSTYPE      :\tLEGACY BIOS'
  expect_report default $'\tisBootable          :\t1'
  expect_report default $'\teb63900000000000'
  expect_report default "Hard Disk Test FAIL for disk: 1, Error: 44"
  expect_report default "Error: 44"
}
