// The Linux sources of machine data: management records, installed software, the
// firmware probe and raw drive access, read from the kernel's interfaces (sysfs, procfs,
// the udev database, /etc). Every source reads below a root folder, "/" on the running
// machine and a fixture tree in the tests; the operations that need a real mounted path
// or device (statvfs, SG_IO, NVMe admin commands) sit behind small interfaces.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_SOURCES_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_SOURCES_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/firmware.h"
#include "platform/installed_software.h"
#include "platform/linux/parsing/ata_pass_through.h"
#include "platform/linux/parsing/nvme_admin.h"
#include "platform/management_records.h"
#include "platform/physical_drives.h"

namespace orx {

struct VolumeSpace {
  std::uint64_t size_bytes = 0;
  std::uint64_t available_bytes = 0;  // free space an ordinary user may fill
};

class VolumeSpaceMeter {
 public:
  virtual ~VolumeSpaceMeter() = default;
  // Nothing when the file system cannot be measured.
  [[nodiscard]] virtual std::optional<VolumeSpace> Measure(
      const std::filesystem::path& mount_point) const = 0;
};

// statvfs on the mount point.
[[nodiscard]] std::shared_ptr<const VolumeSpaceMeter> MakeStatvfsMeter();

struct LinuxMachine {
  std::filesystem::path root = "/";
  std::shared_ptr<const VolumeSpaceMeter> volume_space;  // null: sizes unknown
  std::shared_ptr<AtaPassThroughOpener> ata;             // null: no drive takes SMART
  std::shared_ptr<NvmeAdminOpener> nvme;                 // null: no NVMe health data
};

// The machine the program runs on.
[[nodiscard]] LinuxMachine RunningMachine();

// Namespaces "root\cimv2" (nine classes) and the volume encryption namespace.
class LinuxManagementRecords final : public ManagementRecordSource {
 public:
  explicit LinuxManagementRecords(LinuxMachine machine);
  std::unique_ptr<ManagementSession> Connect(std::u16string_view name_space,
                                             ConnectStep& step) override;

 private:
  LinuxMachine machine_;
};

// Which of the distribution's packages the default view lists.
enum class PackageSelection {
  // What the package manager recorded as asked for by a person (apt's manual marks,
  // pacman's explicit packages, apk's world file), not what came along as a dependency.
  // An RPM database has no such record here and lists every package.
  kInstalledOnPurpose,
  kEveryPackage,
};

// Default view: the distribution's packages (dpkg, pacman, apk; RPM through librpm when
// there is no dpkg database). 64-bit view: system-wide Flatpak and Snap applications. A
// machine without a package database lists nothing and still succeeds.
class LinuxInstalledSoftware final : public InstalledSoftwareSource {
 public:
  explicit LinuxInstalledSoftware(
      std::filesystem::path root,
      PackageSelection selection = PackageSelection::kInstalledOnPurpose);
  bool Enumerate(SoftwareView view,
                 const std::function<void(const InstalledItem&)>& visit) override;
  [[nodiscard]] std::u16string ListDescription() const override;

 private:
  std::filesystem::path root_;
  PackageSelection selection_;
  bool every_rpm_package_ = false;  // the last default view came from an RPM database
};

// UEFI when the kernel offers the EFI firmware interface; the privilege is not needed.
class LinuxFirmware final : public FirmwareInterface {
 public:
  explicit LinuxFirmware(std::filesystem::path root);
  FirmwareProbe ProbeEmptyVariable() override;
  bool EnableFirmwarePrivilege() override;
  std::size_t ReadBootOrder(std::span<std::byte> buffer) override;

 private:
  std::filesystem::path root_;
};

// Fixed whole disks in name order stand for C:, D:, E:...; SCSI disks (which include
// SATA disks) take SMART commands through ATA pass-through, NVMe disks give their health
// pages through their controller, other disks are skipped.
class LinuxPhysicalDrives final : public PhysicalDriveAccess {
 public:
  explicit LinuxPhysicalDrives(LinuxMachine machine);
  [[nodiscard]] std::uint32_t LogicalDriveMask() const override;
  [[nodiscard]] bool IsFixedDrive(std::u16string_view root) const override;
  std::unique_ptr<SmartDevice> OpenSmartDevice(int number) override;
  std::unique_ptr<NvmeDevice> OpenNvmeDevice(int number) override;
  SectorReadStatus ReadSectorZero(std::u16string_view device_path,
                                  SectorBuffer& destination) override;

 private:
  LinuxMachine machine_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_SOURCES_H
