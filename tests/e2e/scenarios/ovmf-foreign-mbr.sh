# shellcheck shell=bash  # sourced by tests/e2e/run-e2e.sh
# The same disk on a UEFI PC (OVMF): the boot code in sector 0 is not judged there. The
# serial number is listed for the UEFI boot-loader warning.
describe() { echo "OVMF (UEFI) PC, AHCI disk with another boot loader's code in sector 0"; }

machine() {
  firmware ovmf
  computer_name E2E-UEFI
  root_disk grub "model=ORX E2E Disk Model 0123456789,serial=ORXSN0003,ver=E2EFW123"
  smbios "type=1,serial=ORX-UEFI-SERIAL-77"
  program_run loader-warning "UEFIBOOTLoaderWarning=ORX-UEFI-SERIAL-77"
}

verify() {
  expect_status loader-warning 0
  expect_report loader-warning $'\tBIOSTYPE      :\tUEFI BIOS'
  expect_report loader-warning $'\tBiosVendor        :\tEFI Development Kit II / OVMF'
  expect_report loader-warning $'\teb63900000000000'
  expect_report loader-warning "Hard Disk Test Success for disk: 1"
  expect_report loader-warning "Uefi BootLoader Warning: ORX-UEFI-SERIAL-77"
}
