// NVME_IOCTL_ADMIN_CMD behind the NVMe admin channel. It needs a real controller, so
// only the command building and the controller lookup (nvme_admin.cpp) have unit tests.
#include <fcntl.h>
#include <linux/nvme_ioctl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/linux/parsing/nvme_admin.h"

namespace orx {
namespace {

// A controller that does not answer within this time is treated as refusing the command,
// so a hanging drive delays the scan but never stops it.
constexpr std::uint32_t kCommandTimeoutMs = 15000;

class IoctlAdminChannel final : public NvmeAdminChannel {
 public:
  explicit IoctlAdminChannel(int fd) : fd_(fd) {}
  ~IoctlAdminChannel() override { close(fd_); }
  IoctlAdminChannel(const IoctlAdminChannel&) = delete;
  IoctlAdminChannel& operator=(const IoctlAdminChannel&) = delete;

  bool Execute(const NvmeAdminRequest& request, std::span<std::uint8_t> data_in) override {
    nvme_admin_cmd command{};
    command.opcode = request.opcode;
    command.nsid = request.nsid;
    command.cdw10 = request.cdw10;
    command.addr = reinterpret_cast<std::uintptr_t>(data_in.data());
    command.data_len = static_cast<std::uint32_t>(data_in.size());
    command.timeout_ms = kCommandTimeoutMs;
    // Negative: the ioctl failed (no NVMe device, no permission); positive: the
    // controller's own error status.
    return ioctl(fd_, NVME_IOCTL_ADMIN_CMD, &command) == 0;
  }

 private:
  int fd_;
};

class IoctlAdminOpener final : public NvmeAdminOpener {
 public:
  std::unique_ptr<NvmeAdminChannel> Open(const std::filesystem::path& device) override {
    // Read-only: both commands only read, and the scan must never be able to write.
    const int fd = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      return nullptr;
    }
    return std::make_unique<IoctlAdminChannel>(fd);
  }
};

}  // namespace

std::shared_ptr<NvmeAdminOpener> MakeNvmeIoctlOpener() {
  return std::make_shared<IoctlAdminOpener>();
}

}  // namespace orx
