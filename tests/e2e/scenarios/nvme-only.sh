# A PC whose only disk is an NVMe drive, as most PCs sold today: the drive's health log
# gives the start screen and the report their disk health figures. QEMU's drive reports
# 323 K (50 °C) and counts power-on hours from the guest's clock, so the guest sleeps
# past its first hour before the run (with the instruction-counting clock that costs
# no real time).
describe() { echo "SeaBIOS PC with one NVMe drive: its health figures"; }

machine() {
  firmware seabios
  computer_name E2E-NVME
  root_disk microsoft "serial=ORXNVME0002" nvme
  program_run default
  before_run default 'sleep 3700'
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
}
