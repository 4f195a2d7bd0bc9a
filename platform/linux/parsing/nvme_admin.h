// NVMe admin commands as Linux passes them to a controller: the two reads the health
// figures need (Get Log Page for the SMART / Health Information log, Identify Controller),
// and which controller character device serves a namespace's block device. Building the
// commands is kept apart from the ioctl so it can be tested without a drive.
#ifndef ORX_PLATFORM_LINUX_PARSING_NVME_ADMIN_H
#define ORX_PLATFORM_LINUX_PARSING_NVME_ADMIN_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/linux/readers/block_devices.h"
#include "platform/physical_drives.h"

namespace orx {

// The fields of an admin command that these reads use; the data length is the length
// of the buffer the answer goes to.
struct NvmeAdminRequest {
  std::uint8_t opcode = 0;
  std::uint32_t nsid = 0;
  std::uint32_t cdw10 = 0;
  bool operator==(const NvmeAdminRequest&) const = default;
};

[[nodiscard]] NvmeAdminRequest HealthLogRequest();
[[nodiscard]] NvmeAdminRequest IdentifyControllerRequest();

// An open NVMe controller that takes admin commands.
class NvmeAdminChannel {
 public:
  virtual ~NvmeAdminChannel() = default;
  // Sends `request`; `data_in` receives the answer. True when the controller completed
  // the command successfully.
  virtual bool Execute(const NvmeAdminRequest& request, std::span<std::uint8_t> data_in) = 0;
};

class NvmeAdminOpener {
 public:
  virtual ~NvmeAdminOpener() = default;
  // Opens the controller's character device read-only; nothing when it cannot be opened.
  virtual std::unique_ptr<NvmeAdminChannel> Open(const std::filesystem::path& device) = 0;
};

// The running system's opener: NVME_IOCTL_ADMIN_CMD on the character device.
[[nodiscard]] std::shared_ptr<NvmeAdminOpener> MakeNvmeIoctlOpener();

// The health pages over an admin channel.
[[nodiscard]] std::unique_ptr<NvmeDevice> MakeNvmeDevice(std::unique_ptr<NvmeAdminChannel> channel);

namespace linux_impl {

// The controller ("nvme0") whose character device serves the NVMe namespace `disk`
// ("nvme0n1"): the sysfs folder the namespace sits in, or for a multipath namespace the
// first controller of its subsystem. Nothing for other disks.
[[nodiscard]] std::optional<std::string> NvmeControllerOf(const BlockDevices& devices,
                                                          std::string_view disk);

}  // namespace linux_impl
}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_PARSING_NVME_ADMIN_H
