// Raw drive access on the Linux machine: sector 0, ATA commands and NVMe admin commands.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_PHYSICAL_DRIVES_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_PHYSICAL_DRIVES_H

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/linux/linux_machine.h"
#include "platform/physical_drives.h"

namespace orx {

// Fixed whole disks in name order stand for C:, D:, E:...; SCSI disks (which include
// SATA disks) take ATA commands through ATA pass-through, NVMe disks give their health
// pages through their controller, other disks are skipped.
class LinuxPhysicalDrives final : public PhysicalDriveAccess {
 public:
  explicit LinuxPhysicalDrives(LinuxMachine machine);
  [[nodiscard]] std::uint32_t LogicalDriveMask() const override;
  [[nodiscard]] bool IsFixedDrive(std::u16string_view root) const override;
  std::unique_ptr<AtaDevice> OpenAtaDevice(int number) override;
  std::unique_ptr<NvmeDevice> OpenNvmeDevice(int number) override;
  SectorReadStatus ReadSectorZero(std::u16string_view device_path,
                                  SectorBuffer& destination) override;

 private:
  LinuxMachine machine_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_PHYSICAL_DRIVES_H
