# shellcheck shell=bash  # sourced by tests/e2e/run-e2e.sh
# NVMe, virtio and USB disks beside the AHCI disk, then a mounted dm-crypt volume. The
# first run sees the disks; before the second the guest opens the LUKS container that
# the host made on the AHCI disk's second partition and mounts a file system from it.
describe() { echo "AHCI, NVMe, virtio and USB disks; a mounted dm-crypt volume"; }

model="ORX E2E Disk Model 0123456789"

machine() {
  firmware seabios
  computer_name E2E-DISKS
  root_disk microsoft "model=$model,serial=ORXSN0004,ver=E2EFW123"
  add_disk nvme 2G "serial=ORXNVME0001" /dev/nvme0n1
  add_disk virtio 2G "serial=ORXVIRTIO0001" /dev/vda
  add_disk usb 2G "" /dev/sdb
  luks_partition
  program_run disks
  program_run crypt-volume
  # shellcheck disable=SC2016  # the text runs in the guest
  before_run crypt-volume '
root=$(findfs LABEL=orx-e2e-root)
cryptsetup open --key-file /e2e/vault.key "${root%1}2" vault
mke2fs -q /dev/mapper/vault
mkdir -p /vault
mount -t ext2 /dev/mapper/vault /vault'
}

verify() {
  expect_status disks 0
  # Fixed disks in name order; the USB disk counts as removable and is not listed.
  expect_report disks $'\tNumber Of Hard Disk :\t3'
  expect_report disks $'\tDeviceID            :\t/dev/nvme0n1'
  expect_report disks $'\tDeviceID            :\t/dev/sda'
  expect_report disks $'\tDeviceID            :\t/dev/vda'
  expect_no_report disks "/dev/sdb"
  expect_report disks $'\tInterfaceType       :\tNVMe'
  expect_report disks $'\tInterfaceType       :\tVirtIO'
  expect_report disks $'\tDiskModel           :\tQEMU NVMe Ctrl'
  expect_report disks $'\tSerialNumber        :\tORXNVME0001'
  expect_report disks $'\tSerialNumber        :\tORXVIRTIO0001'
  # Empty disks carry no boot signature, so their sector 0 is not judged.
  expect_report_count disks $'\tisBootable          :\t0' 2
  expect_report disks "Hard Disk Test Success for disk: 3"
  # The summaries show the last drive with health data: the AHCI disk's figures,
  # although the NVMe drive before it has health data too and the virtio disk (no
  # health data) comes after it.
  expect_console disks $'Hard Disk Model\t\t\t:\t'"$model"
  expect_console disks $'Hard Disk Total Power On Hours\t:\t1(Remaining Hours : 43799)'
  # Of the three, only the virtio disk gives no health data.
  expect_report disks $'\tSMART data could not be read for disk 3'

  expect_status crypt-volume 50
  expect_report crypt-volume $'\tNumber of Volumes           :\t2'
  expect_report crypt-volume $'\tVolumeDriveLetter           :\t/vault'
  expect_report crypt-volume $'\tVolumeFileSystem            :\text2'
  expect_report crypt-volume $'\tBitLockerProtectionStatus   :\t1'
  expect_report crypt-volume "Volume Test Fail on Drive /vaultError: 50"
}
