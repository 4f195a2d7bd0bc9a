// NVME_IOCTL_ADMIN_CMD behind the NVMe admin channel. The ioctl needs a real controller,
// so the command building, the controller lookup (nvme_admin.cpp) and the request's
// place in the command memory have unit tests, the ioctl itself not.
#include <fcntl.h>
#include <linux/nvme_ioctl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/linux/devices/command_memory.h"
#include "platform/linux/devices/command_requests.h"
#include "platform/linux/parsing/nvme_admin.h"

namespace orx {
namespace linux_impl {
namespace {

// A controller that does not answer within this time is treated as refusing the command,
// so a hanging drive delays the scan but never stops it.
constexpr std::uint32_t kNvmeTimeoutMs = 15000;

}  // namespace

nvme_admin_cmd* PrepareNvmeAdmin(const CommandMemory& memory, const NvmeAdminRequest& request,
                                 std::size_t data_length) {
  if (data_length > memory.Data().size()) {
    return nullptr;
  }
  const std::span<std::uint8_t> place = memory.Request();
  std::memset(place.data(), 0, place.size());
  auto* command = new (place.data()) nvme_admin_cmd{};
  command->opcode = request.opcode;
  command->nsid = request.nsid;
  command->cdw10 = request.cdw10;
  command->addr = reinterpret_cast<std::uintptr_t>(memory.Data().data());
  command->data_len = static_cast<std::uint32_t>(data_length);
  command->timeout_ms = kNvmeTimeoutMs;
  return command;
}

}  // namespace linux_impl

namespace {

class IoctlAdminChannel final : public NvmeAdminChannel {
 public:
  explicit IoctlAdminChannel(int fd) : fd_(fd) {}
  ~IoctlAdminChannel() override { close(fd_); }
  IoctlAdminChannel(const IoctlAdminChannel&) = delete;
  IoctlAdminChannel& operator=(const IoctlAdminChannel&) = delete;

  bool Execute(const NvmeAdminRequest& request, std::span<std::uint8_t> data_in) override {
    linux_impl::CommandMemory memory(linux_impl::CommandMemoryUse::kNvmeAdmin);
    nvme_admin_cmd* command = linux_impl::PrepareNvmeAdmin(memory, request, data_in.size());
    if (command == nullptr) {
      return false;
    }
    // Negative: the ioctl failed (no NVMe device, no permission); positive: the
    // controller's own error status.
    const int result = ioctl(fd_, NVME_IOCTL_ADMIN_CMD, command);
    if (linux_impl::NvmeAdminMayEndLate(result, errno)) {
      memory.Retire();
    }
    if (result != 0) {
      return false;
    }
    std::copy_n(memory.Data().begin(), data_in.size(), data_in.begin());
    return true;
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
