#include "platform/linux/readers/drive_verdict.h"

#include <string>

#include "inventory/nvme_health.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// What SMART RETURN STATUS leaves in LBA mid and high when a threshold is exceeded; a
// healthy disk leaves the 4Fh C2h it was sent.
constexpr AtaLbaRegisters kThresholdExceeded{0xF4, 0x2C};

bool NvmeSaysFailing(const LinuxMachine& machine, const BlockDevices& devices,
                     std::string_view disk) {
  const auto controller = NvmeControllerOf(devices, disk);
  if (!controller || !machine.nvme) {
    return false;
  }
  const std::unique_ptr<NvmeDevice> device =
      MakeNvmeDevice(machine.nvme->Open(Below(machine.root, "/dev/" + *controller)));
  if (!device) {
    return false;
  }
  const std::optional<NvmeHealthLogPage> health = device->ReadHealthLog();
  return health && NvmeHealthSaysFailing(*health);
}

bool AtaSaysFailing(const LinuxMachine& machine, std::string_view disk) {
  if (!machine.ata) {
    return false;
  }
  const std::unique_ptr<AtaPassThroughChannel> channel =
      machine.ata->Open(Below(machine.root, "/dev/" + std::string(disk)));
  if (!channel) {
    return false;
  }
  return channel->ExecuteReturningRegisters(BuildSmartReturnStatus()) == kThresholdExceeded;
}

}  // namespace

bool DriveSaysItIsFailing(const LinuxMachine& machine, const BlockDevices& devices,
                          std::string_view disk) {
  if (disk.starts_with("nvme")) {
    return NvmeSaysFailing(machine, devices, disk);
  }
  // Only the SCSI disk driver carries ATA pass-through (see LinuxPhysicalDrives).
  if (disk.starts_with("sd")) {
    return AtaSaysFailing(machine, disk);
  }
  return false;
}

}  // namespace orx::linux_impl
