#include "inventory/drive_scan.h"

#include "inventory/nvme_health.h"
#include "inventory/smart_data.h"

namespace orx {
namespace {

constexpr std::uint32_t kDriveLetterBits = 32;   // bit 0 is A:
constexpr std::uint32_t kLetterOfDriveZero = 2;  // C:

}  // namespace

bool ListFixedDrives(const PhysicalDriveAccess& access, std::vector<PhysicalDriveInfo>& drives) {
  const std::uint32_t mask = access.LogicalDriveMask();
  if (mask == 0) {
    return false;
  }
  for (std::uint32_t i = 0; i < kDriveLetterBits; ++i) {
    if ((mask & (1U << i)) == 0) {
      continue;
    }
    const std::u16string root{static_cast<char16_t>(u'A' + i), u':', u'\\'};
    if (!access.IsFixedDrive(root)) {
      continue;
    }
    PhysicalDriveInfo drive;
    drive.RootPath = root;
    // C: is assumed to be on physical drive 0, D: on 1, and so on; A: and B: wrap to
    // 254 and 255, which no system has.
    drive.DriveNumber = static_cast<std::uint8_t>(i - kLetterOfDriveZero);
    drives.push_back(std::move(drive));
  }
  return true;
}

bool ScanFixedDrives(PhysicalDriveAccess& access, std::vector<PhysicalDriveInfo>& drives) {
  drives.clear();
  if (!ListFixedDrives(access, drives) || drives.empty()) {
    return false;
  }
  bool any_table_read = false;
  for (PhysicalDriveInfo& drive : drives) {
    // An NVMe drive has no SMART switch: its health log is always there, so reading it
    // stands for both enabling SMART and reading the attribute table.
    if (const std::unique_ptr<NvmeDevice> nvme = access.OpenNvmeDevice(drive.DriveNumber)) {
      if (ReadNvmeHealth(*nvme, drive)) {
        drive.SmartEnabled = true;
        any_table_read = true;
      }
      continue;
    }
    const std::unique_ptr<AtaDevice> device = access.OpenAtaDevice(drive.DriveNumber);
    if (!device || !device->TakesSmartCommands() || !device->Execute(SmartEnableOperations())) {
      continue;
    }
    ReadIdentifyData(*device, drive);
    drive.SmartEnabled = true;
    if (ReadSmartAttributes(*device, drive)) {
      any_table_read = true;
    }
  }
  return any_table_read;
}

}  // namespace orx
