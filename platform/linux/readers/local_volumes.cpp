/*
 * Turns the kernel's mount table into a list with one entry per block device. Each mount is
 * resolved to a kernel device name, merged with an earlier mount of the same device, or else
 * traced down to its whole disks, whose kinds decide whether it is listed and whether it counts as
 * removable. The block device object supplies both the root folder and the lookups, and nothing is
 * cached between calls. An unreadable mount table gives an empty list.
 */
#include "platform/linux/readers/local_volumes.h"

#include <algorithm>
#include <cstddef>

#include "platform/linux/parsing/mount_info.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// Counting slashes gives "/home" 1 and "/home/data" 2. The root is set to 0 by hand, since its own
// slash would tie it with "/home".
std::size_t Depth(std::string_view mount_point) {
  return mount_point == "/"
             ? 0
             : static_cast<std::size_t>(std::count(mount_point.begin(), mount_point.end(), '/'));
}

}  // namespace

std::vector<LocalVolume> ListLocalVolumes(const BlockDevices& devices) {
  std::vector<LocalVolume> volumes;
  const auto text = ReadFileText(Below(devices.Root(), "/proc/self/mountinfo"), 16U << 20U);
  if (!text) {
    return volumes;
  }
  for (const MountEntry& mount : ParseMountInfo(*text)) {
    // File systems such as btrfs report an anonymous device number (major 0); their
    // source names the block device instead.
    std::optional<std::string> device;
    if (!mount.device_number.starts_with("0:")) {
      device = devices.NameOfNumber(mount.device_number);
    }
    if (!device) {
      device = devices.NameOfDevicePath(mount.source);
    }
    if (!device) {
      continue;
    }
    const auto same = std::find_if(volumes.begin(), volumes.end(),
                                   [&](const LocalVolume& v) { return v.device == *device; });
    if (same != volumes.end()) {
      // Only a strictly shallower mount point replaces the stored one, so at equal depth the
      // earlier mount stays.
      if (Depth(mount.mount_point) < Depth(same->mount_point)) {
        same->mount_point = mount.mount_point;
      }
      continue;
    }
    // One disk of kind kOther excludes the whole volume, while one removable disk is enough to
    // mark it removable.
    bool listed = true;
    bool removable = false;
    const std::vector<std::string> disks = devices.UnderlyingDisks(*device);
    for (const std::string& disk : disks) {
      const DiskKind kind = devices.KindOfDisk(disk);
      listed = listed && kind != DiskKind::kOther;
      removable = removable || kind == DiskKind::kRemovable;
    }
    // With no disks found the loop never runs and listed stays true, hence the separate test for
    // empty.
    if (!listed || disks.empty()) {
      continue;
    }
    volumes.push_back({*device, mount.mount_point, mount.file_system, removable});
  }
  return volumes;
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// reallocated.
const LocalVolume* FindVolume(const std::vector<LocalVolume>& volumes,
                              std::string_view mount_point) {
  const auto found = std::find_if(volumes.begin(), volumes.end(), [&](const LocalVolume& v) {
    return v.mount_point == mount_point;
  });
  return found == volumes.end() ? nullptr : &*found;
}

}  // namespace orx::linux_impl
