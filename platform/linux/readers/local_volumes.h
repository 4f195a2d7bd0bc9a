// The mounted file systems that live on the machine's own block devices, one per device,
// as /proc/self/mountinfo below the machine's root lists them.
#ifndef ORX_PLATFORM_LINUX_READERS_LOCAL_VOLUMES_H
#define ORX_PLATFORM_LINUX_READERS_LOCAL_VOLUMES_H

#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/readers/block_devices.h"

namespace orx::linux_impl {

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

#endif  // ORX_PLATFORM_LINUX_READERS_LOCAL_VOLUMES_H
