// The machine's block devices as sysfs shows them: which whole disks are fixed, how
// partitions, device-mapper and md devices stack on top of them, and what the udev
// database knows about each.
#ifndef ORX_PLATFORM_LINUX_READERS_BLOCK_DEVICES_H
#define ORX_PLATFORM_LINUX_READERS_BLOCK_DEVICES_H

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orx::linux_impl {

enum class DiskKind {
  kFixed,      // an internal disk: listed as a physical drive
  kRemovable,  // removable media or an external (USB) disk
  kOther,      // loop, RAM, zram, md, device-mapper, eMMC boot areas, no medium
};

class BlockDevices {
 public:
  explicit BlockDevices(std::filesystem::path root);

  // Fixed whole disks in natural name order; the n-th one is physical drive n.
  [[nodiscard]] std::vector<std::string> FixedDisks() const;
  [[nodiscard]] DiskKind KindOfDisk(std::string_view name) const;

  // The kernel name behind "major:minor", or behind a device path such as /dev/sda1,
  // /dev/mapper/vg-root or a /dev/disk/by-* link.
  [[nodiscard]] std::optional<std::string> NameOfNumber(std::string_view major_minor) const;
  [[nodiscard]] std::optional<std::string> NameOfDevicePath(std::string_view device_path) const;

  [[nodiscard]] bool IsPartition(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> ParentDisk(std::string_view partition) const;
  [[nodiscard]] std::vector<std::string> Slaves(std::string_view name) const;
  // The whole disks at the bottom of the device stack (through partitions, device-mapper
  // and md), without repeats.
  [[nodiscard]] std::vector<std::string> UnderlyingDisks(std::string_view name) const;
  // True when the device is a dm-crypt mapping or is stacked on one.
  [[nodiscard]] bool IsOnCryptMapping(std::string_view name) const;

  // The name users see: /dev/mapper/<name> for device-mapper devices, else /dev/<name>.
  [[nodiscard]] std::string DevicePath(std::string_view name) const;
  // "major:minor" from the device's dev attribute; empty when unreadable.
  [[nodiscard]] std::string Number(std::string_view name) const;
  // The device's sysfs path below /sys/devices (for example pci0000:00/0000:00:17.0/ata1/...),
  // without the trailing block/<name> part; empty when sysfs gives no link.
  [[nodiscard]] std::string HardwarePath(std::string_view disk) const;

  // The udev database's properties (E: lines) of a device; empty without udev.
  [[nodiscard]] std::map<std::string, std::string> UdevProperties(std::string_view name) const;

  [[nodiscard]] std::filesystem::path ClassFolder(std::string_view name) const;
  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

 private:
  void CollectDisks(std::string_view name, int depth, std::vector<std::string>& disks) const;
  [[nodiscard]] bool CryptBelow(std::string_view name, int depth) const;
  [[nodiscard]] std::string LinkOf(const std::filesystem::path& path) const;

  std::filesystem::path root_;
};

// udev's encoding of blanks and other bytes as \xHH, undone.
[[nodiscard]] std::string DecodeUdevEscapes(std::string_view text);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_BLOCK_DEVICES_H
