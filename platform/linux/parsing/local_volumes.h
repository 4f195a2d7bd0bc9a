// The mounted file systems that live on the machine's own block devices, one per device,
// as /proc/self/mountinfo lists them.
#ifndef ORX_PLATFORM_LINUX_PARSING_LOCAL_VOLUMES_H
#define ORX_PLATFORM_LINUX_PARSING_LOCAL_VOLUMES_H

#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/readers/block_devices.h"

namespace orx::linux_impl {

struct MountEntry {
  std::string device_number;  // "major:minor" as the kernel reports it
  std::string root;           // the mounted folder inside the file system
  std::string mount_point;
  std::string file_system;
  std::string source;
};

// Lines that do not have the documented shape are passed over.
[[nodiscard]] std::vector<MountEntry> ParseMountInfo(std::string_view text);
// Undoes the kernel's octal escapes (\040 for a blank, \011, \012, \134).
[[nodiscard]] std::string DecodeMountEscapes(std::string_view field);

struct LocalVolume {
  std::string device;  // kernel name of the block device
  std::string mount_point;
  std::string file_system;
  bool removable = false;  // on removable media or an external disk
};

// One volume per block device, at its shallowest mount point ("/" wins), in the order
// of first mounting. Mounts of loop, RAM and other virtual devices are left out.
[[nodiscard]] std::vector<LocalVolume> ListLocalVolumes(const BlockDevices& devices);

// The volume mounted exactly at `mount_point`, if any.
[[nodiscard]] const LocalVolume* FindVolume(const std::vector<LocalVolume>& volumes,
                                            std::string_view mount_point);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_LOCAL_VOLUMES_H
