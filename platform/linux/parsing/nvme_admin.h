// The named NVMe admin commands as Linux passes them to a controller (its admin ioctl's
// opcode, namespace and command dword 10). Building the requests is kept apart from the
// ioctl so it can be tested without a drive.
#ifndef ORX_PLATFORM_LINUX_PARSING_NVME_ADMIN_H
#define ORX_PLATFORM_LINUX_PARSING_NVME_ADMIN_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/physical_drives.h"
#include "storage/nvme_admin_command.h"

namespace orx {

// The fields of an admin command that these reads use; the data length is the length
// of the buffer the answer goes to.
struct NvmeAdminRequest {
  std::uint8_t opcode = 0;
  std::uint32_t nsid = 0;
  std::uint32_t cdw10 = 0;
  bool operator==(const NvmeAdminRequest&) const = default;
};

template <typename Command>
[[nodiscard]] constexpr NvmeAdminRequest AdminRequestOf(const Command& /*command*/) {
  return {Command::kOpcode, Command::kNamespace, Command::Cdw10()};
}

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

// The NVMe device over an admin channel; nothing for a null channel.
[[nodiscard]] std::unique_ptr<NvmeDevice> MakeNvmeDevice(std::unique_ptr<NvmeAdminChannel> channel);

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_PARSING_NVME_ADMIN_H
