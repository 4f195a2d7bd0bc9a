// Win32_LogicalDisk and Win32_EncryptableVolume: the mounted local volumes, measured
// with statvfs, and whether each sits on a dm-crypt mapping.
#include <optional>
#include <string>

#include "platform/linux/readers/block_devices.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/local_volumes.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

constexpr std::uint32_t kRemovableDrive = 2;
constexpr std::uint32_t kLocalDisk = 3;

// Windows' names where Windows has the file system; the kernel's name otherwise, which
// is what a Linux administrator writes into the list of supported file systems.
std::string WindowsFileSystemName(std::string_view kernel_name) {
  if (kernel_name == "vfat") {
    return "FAT32";
  }
  if (kernel_name == "msdos") {
    return "FAT";
  }
  if (kernel_name == "exfat") {
    return "exFAT";
  }
  if (kernel_name == "ntfs" || kernel_name == "ntfs3") {
    return "NTFS";
  }
  return std::string(kernel_name);
}

}  // namespace

RecordList ReadLogicalDisks(const LinuxMachine& machine) {
  const BlockDevices devices(machine.root);
  RecordList records;
  for (const LocalVolume& volume : ListLocalVolumes(devices)) {
    const auto udev = devices.UdevProperties(volume.device);
    const auto property = [&udev](const char* key) -> std::optional<std::string> {
      const auto found = udev.find(key);
      if (found == udev.end() || found->second.empty()) {
        return std::nullopt;
      }
      return found->second;
    };
    std::string file_system = volume.file_system;
    if (file_system == "fuseblk") {
      // FUSE drivers (ntfs-3g) hide the file system; udev's probe names it.
      file_system = property("ID_FS_TYPE").value_or(file_system);
    }
    std::optional<VolumeSpace> space;
    if (!volume.removable && machine.volume_space) {
      space = machine.volume_space->Measure(Below(machine.root, volume.mount_point));
    }
    // ext4 counts the errors it met; a file system with errors wants a check, which is
    // what the dirty flag tells on Windows.
    const auto errors =
        ReadNumber(Below(machine.root, "/sys/fs/ext4") / volume.device / "errors_count");
    auto label = property("ID_FS_LABEL_ENC");
    if (label) {
      label = DecodeUdevEscapes(*label);
    }

    PropertyRecord record;
    record.Text(schema::LogicalDisk::kCaption, volume.mount_point)
        .Text(schema::LogicalDisk::kDeviceID, volume.mount_point)
        .Text(schema::LogicalDisk::kName, volume.mount_point)
        .UInt32(schema::LogicalDisk::kDriveType, volume.removable ? kRemovableDrive : kLocalDisk)
        .Text(schema::LogicalDisk::kFileSystem, WindowsFileSystemName(file_system))
        .Null(schema::LogicalDisk::kStatus)
        .TextOrNull(schema::LogicalDisk::kVolumeSerialNumber, property("ID_FS_UUID"))
        .TextOrNull(schema::LogicalDisk::kVolumeName, label)
        .UInt64OrNull(schema::LogicalDisk::kSize,
                      space ? std::optional<std::uint64_t>(space->size_bytes) : std::nullopt)
        .UInt64OrNull(schema::LogicalDisk::kFreeSpace,
                      space ? std::optional<std::uint64_t>(space->available_bytes) : std::nullopt)
        .Bool(schema::LogicalDisk::kVolumeDirty, errors.value_or(0) > 0);
    records.push_back(std::move(record));
  }
  return records;
}

RecordList ReadEncryptableVolumes(const LinuxMachine& machine) {
  const BlockDevices devices(machine.root);
  RecordList records;
  for (const LocalVolume& volume : ListLocalVolumes(devices)) {
    const bool encrypted = devices.IsOnCryptMapping(volume.device);
    PropertyRecord record;
    record.Text(schema::EncryptableVolume::kDriveLetter, volume.mount_point)
        .Text(schema::EncryptableVolume::kDeviceID, devices.DevicePath(volume.device))
        .UInt32(schema::EncryptableVolume::kProtectionStatus, encrypted ? 1U : 0U)
        .Bool(schema::EncryptableVolume::kIsVolumeInitializedForProtection, encrypted);
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace orx::linux_impl
