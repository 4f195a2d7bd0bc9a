# shellcheck shell=bash  # sourced by tests/e2e/run-e2e.sh
# A legacy-BIOS PC (SeaBIOS) with one AHCI disk whose sector 0 starts with Microsoft's
# boot code, and SMBIOS tables that name the BIOS maker, the serial number and the
# memory module. One boot, one program run per requirements file.
describe() { echo "SeaBIOS PC, one AHCI disk with Microsoft boot code, SMBIOS overrides"; }

model="ORX E2E Disk Model 0123456789"
firmware_revision="E2EFW123"

machine() {
  firmware seabios
  computer_name E2E-SEABIOS
  root_disk microsoft "model=$model,serial=ORXSN0001,ver=$firmware_revision"
  smbios "type=0,vendor=ORX E2E Firmware Inc.,version=E2E.BIOS.0042,date=07/15/2023"
  smbios "type=1,manufacturer=ORX Test Machines,product=E2E Model 7,serial=ORX-SERIAL-0815"
  smbios "type=17,loc_pfx=ORXSLOT,part=ORX-RAM-PN-4711,manufacturer=ORX Memory,speed=3200"

  program_run default
  program_run vendor-listed "BiosVendorException=Other Maker;ORX E2E Firmware Inc.;"
  program_run serial-listed "BiosSerialException=ORX-SERIAL-0001,ORX-SERIAL-0815"
  program_run loader-warning "UEFIBOOTLoaderWarning=ORX-SERIAL-0815"
  # Every disk and volume rule set so that this machine passes just.
  program_run limits-pass "FSSupported=ext4" "MinSize=1048576" \
    "HDDMinSizeSupported=2147483648" "HDDModelException=Some Other Disk 1TB"
  program_run fs-unsupported "FSSupported=NTFS,FAT32,exFAT"
  program_run free-space-short "MinSize=1099511627776"
  program_run disk-too-small "HDDMinSizeSupported=2147483649"
  program_run model-listed "HDDModelException=Old Disk A;$model;Old Disk B"
  program_run model-sibling-listed "HDDModelException=ORX E2E Disk Model 9999"
}

verify() {
  # The default requirements file passes a plain PC.
  expect_status default 0
  expect_report default "System is ready to Install ORX 1.2.2.1 Client"
  expect_report default $'\tComputerName  :\tE2E-SEABIOS'
  # BIOS and system identity from SMBIOS types 0 and 1.
  expect_report default $'\tBiosVendor        :\tORX E2E Firmware Inc.'
  expect_report default $'\tBiosVersion       :\tE2E.BIOS.0042'
  expect_report default $'\tBiosSerial        :\tORX-SERIAL-0815'
  expect_report default $'\tBiosReleaseDate   :\t20230715000000.000000+000'
  expect_report default $'\tBIOSTYPE      :\tLEGACY BIOS'
  expect_report default $'\tManufacturer  :\tORX Test Machines'
  expect_report default $'\tModel         :\tE2E Model 7'
  # Memory modules from SMBIOS type 17.
  expect_report default $'\tNumber Of RAM           :\t1'
  expect_report default $'\tPartNumberc             :\tORX-RAM-PN-4711'
  expect_report default $'\tSlot                    :\tORXSLOT 0'
  expect_report default $'\tCapacity                :\t1073741824'
  # The disk as the kernel lists it, and sector 0 as read from it.
  expect_report default $'\tNumber Of Hard Disk :\t1'
  expect_report default $'\tDeviceID            :\t/dev/sda'
  expect_report default $'\tInterfaceType       :\tIDE'
  expect_report default $'\tSize                :\t2147483648'
  expect_report default $'\tTotalSectors        :\t4194304'
  expect_report default $'\tisBootable          :\t1'
  expect_report default $'\tPartitions          :\t1'
  expect_report default $'\tSignature           :\t1330796593'
  expect_report default $'\t33c08ed0bc007c00'
  expect_report default "Hard Disk Test Success for disk: 1"
  # Without a udev database the disk's own identify words give the full strings.
  expect_report default $'\tDiskModel           :\t'"$model"
  expect_report default $'\tFirmwareRevision    :\t'"$firmware_revision"
  expect_report default $'\tSerialNumber        :\tORXSN0001'
  # The system volume: the ext4 root file system on the AHCI disk.
  expect_report default $'\tVolumeDriveLetter           :\t/'
  expect_report default $'\tVolumeFileSystem            :\text4'
  expect_report default $'\tBitLockerProtectionStatus   :\t0'
  # IDENTIFY DEVICE and SMART READ DATA through SG_IO: the start screen shows the full
  # identify strings and QEMU's fixed attribute values (power-on hours 1, no remapped
  # sectors). QEMU's table has no temperature (attribute 194), so the report's section
  # says the SMART data could not be read.
  expect_console default $'Hard Disk Model\t\t\t:\t'"$model"
  expect_console default $'Hard Disk FirmWare\t\t:\t'"$firmware_revision"
  expect_console default $'Hard Disk Temperature\t\t:\t0 (°C)'
  expect_console default $'Hard Disk Total Power On Hours\t:\t1(Remaining Hours : 43799)'
  expect_console default $'Bad Sector Remapped Count\t:\t0'
  expect_report default "Unable to Get SMART DATA"
  skip_check "default: SMART figures in the report need a temperature (attribute 194)," \
    "which QEMU's ATA disks do not have; unit tests cover them with pages built by hand to the ATA layout"

  expect_status vendor-listed 25
  expect_report vendor-listed "BIOS Test FAIL With Error Code: 25"
  expect_no_report vendor-listed "CPU Details..."

  expect_status serial-listed 26
  expect_report serial-listed "BIOS Test FAIL With Error Code: 26"

  # The boot-loader warning depends on the serial number alone, legacy BIOS or not.
  expect_status loader-warning 0
  expect_report loader-warning "WARNINGS : "
  expect_report loader-warning "Uefi BootLoader Warning: ORX-SERIAL-0815"
  expect_no_report default "WARNINGS : "

  # A disk exactly as large as the minimum passes.
  expect_status limits-pass 0

  expect_status fs-unsupported 48
  expect_report fs-unsupported "Volume Test Fail on Drive /Error: 48"

  expect_status free-space-short 49
  expect_report free-space-short "Volume Test Fail on Drive /Error: 49"

  expect_status disk-too-small 42
  expect_report disk-too-small "Hard Disk Test FAIL for disk: 1, Error: 42"

  expect_status model-listed 41
  expect_report model-listed "Hard Disk Test FAIL for disk: 1, Error: 41"

  # The whole model takes part: a listed sibling model that shares its first 16
  # characters does not reject this disk.
  expect_status model-sibling-listed 0
}
