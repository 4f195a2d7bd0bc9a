// The drive scan: every fixed drive letter, the physical drive it is assumed to live on,
// and that drive's identify data and SMART attributes (or, for an NVMe drive, its
// Identify Controller data and health log).
#include "checks/precheck_engine.h"
#include "inventory/nvme_health.h"
#include "inventory/smart_data.h"

namespace orx {

bool PrecheckEngine::EnumerateFixedDrives() {
  const std::uint32_t mask = services_.drives.LogicalDriveMask();
  if (mask == 0) {
    return false;
  }
  for (std::uint32_t i = 0; i < 32; ++i) {
    if ((mask & (1U << i)) == 0) {
      continue;
    }
    const std::u16string root{static_cast<char16_t>(u'A' + i), u':', u'\\'};
    if (!services_.drives.IsFixedDrive(root)) {
      continue;
    }
    PhysicalDriveInfo drive;
    drive.RootPath = root;
    // C: is assumed to be on physical drive 0, D: on 1, and so on; A: and B: wrap to
    // 254 and 255, which no system has.
    drive.DriveNumber = static_cast<std::uint8_t>(i - 2U);
    PhysicalDrives.push_back(std::move(drive));
  }
  return true;
}

bool PrecheckEngine::ScanPhysicalDrives() {
  PhysicalDrives.clear();
  if (!EnumerateFixedDrives() || PhysicalDrives.empty()) {
    return false;
  }
  bool any_table_read = false;
  for (PhysicalDriveInfo& drive : PhysicalDrives) {
    // An NVMe drive has no SMART switch: its health log is always there, so reading it
    // stands for both enabling SMART and reading the attribute table.
    if (const std::unique_ptr<NvmeDevice> nvme =
            services_.drives.OpenNvmeDevice(drive.DriveNumber)) {
      if (ReadNvmeHealth(*nvme, drive)) {
        drive.SmartEnabled = true;
        any_table_read = true;
      }
      continue;
    }
    const std::unique_ptr<SmartDevice> device = services_.drives.OpenSmartDevice(drive.DriveNumber);
    if (!device) {
      continue;
    }
    const std::optional<std::uint32_t> capabilities = device->GetVersionCapabilities();
    if (!capabilities || (*capabilities & kCapSmartCommands) == 0) {
      continue;
    }
    if (!device->SendCommand(
            BuildSmartCommandBlock(SmartCommand::kEnableOperations, drive.DriveNumber))) {
      continue;
    }
    ReadIdentifyData(*device, drive.DriveNumber, drive);
    drive.SmartEnabled = true;
    if (ReadSmartAttributes(*device, drive.DriveNumber, drive)) {
      any_table_read = true;
    }
  }
  return any_table_read;
}

}  // namespace orx
