# shellcheck shell=bash  # sourced by tests/e2e/run-e2e.sh
# The same PC with an NVMe drive whose health log says its reliability is degraded
# (critical warning bit 2): the disk's status is "Pred Fail" and the hard disk check
# fails with 43.
describe() { echo "SeaBIOS PC with one NVMe drive that reports a critical warning"; }

machine() {
  firmware seabios
  computer_name E2E-NVME-FAIL
  root_disk microsoft "serial=ORXNVME0003,smart_critical_warning=4" nvme
  program_run default
}

verify() {
  expect_status default 43
  expect_report default $'\tStatus              :\tPred Fail'
  expect_report default "Hard Disk Test FAIL for disk: 1, Error: 43"
  expect_console default $'Hard Disk Model\t\t\t:\tQEMU NVMe Ctrl'
}
