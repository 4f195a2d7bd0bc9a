// Which NVMe controller character device serves a namespace's block device.
#ifndef ORX_PLATFORM_LINUX_READERS_NVME_CONTROLLER_H
#define ORX_PLATFORM_LINUX_READERS_NVME_CONTROLLER_H

#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/readers/block_devices.h"

namespace orx::linux_impl {

// The controller ("nvme0") whose character device serves the NVMe namespace `disk`
// ("nvme0n1"): the sysfs folder the namespace sits in, or for a multipath namespace the
// first controller of its subsystem. Nothing for other disks.
[[nodiscard]] std::optional<std::string> NvmeControllerOf(const BlockDevices& devices,
                                                          std::string_view disk);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_NVME_CONTROLLER_H
