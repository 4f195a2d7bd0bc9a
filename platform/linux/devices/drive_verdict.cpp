/*
 * Asks a drive for its own health verdict through the command channel that fits its kernel name.
 * The name's prefix selects the NVMe or the ATA helper, which opens a device node below the
 * machine's root, sends one command and judges the reply. A missing opener, a failed open and an
 * absent reply all give false, so false does not prove a healthy drive.
 */
#include "platform/linux/devices/drive_verdict.h"

#include <string>

#include "platform/linux/readers/nvme_controller.h"
#include "platform/linux/readers/system_files.h"
#include "storage/nvme_health_log.h"
#include "storage/smart_status.h"

namespace orx::linux_impl {
namespace {

bool NvmeSaysFailing(const LinuxMachine& machine, const BlockDevices& devices,
                     std::string_view disk) {
  // The health log is asked of the controller's node, not the disk's: nvme0n1 would typically lead
  // to /dev/nvme0.
  const auto controller = NvmeControllerOf(devices, disk);
  if (!controller || !machine.nvme) {
    return false;
  }
  const std::unique_ptr<NvmeDevice> device =
      MakeNvmeDevice(machine.nvme->Open(Below(machine.root, "/dev/" + *controller)));
  if (!device) {
    return false;
  }
  const std::optional<NvmeHealthLogPage> health = device->Execute(NvmeGetHealthLog{});
  return health && NvmeHealthSaysFailing(*health);
}

bool AtaSaysFailing(const LinuxMachine& machine, std::string_view disk) {
  if (!machine.ata) {
    return false;
  }
  std::unique_ptr<AtaPassThroughChannel> channel =
      machine.ata->Open(Below(machine.root, "/dev/" + std::string(disk)));
  if (!channel) {
    return false;
  }
  // The device made here lasts only for this statement; the reply is held by value and outlives
  // it.
  const std::optional<AtaReply> reply =
      MakeAtaDevice(std::move(channel))->Execute(SmartReturnStatus());
  return reply && JudgeSmartStatus(reply->registers) == SmartStatus::kThresholdExceeded;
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
