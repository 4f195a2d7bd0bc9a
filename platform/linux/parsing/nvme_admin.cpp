#include "platform/linux/parsing/nvme_admin.h"

#include <algorithm>
#include <vector>

#include "platform/linux/readers/system_files.h"

namespace orx {
namespace {

constexpr std::uint8_t kGetLogPageOpcode = 0x02;
constexpr std::uint8_t kIdentifyOpcode = 0x06;
constexpr std::uint8_t kHealthLogIdentifier = 0x02;
constexpr std::uint32_t kIdentifyControllerCns = 0x01;
// The health log belongs to the controller as a whole, not to one namespace.
constexpr std::uint32_t kAllNamespaces = 0xFFFFFFFF;
constexpr std::uint32_t kBytesPerDword = 4;
constexpr unsigned kDwordCountShift = 16;  // NUMDL, a count of dwords less one

class AdminChannelDevice final : public NvmeDevice {
 public:
  explicit AdminChannelDevice(std::unique_ptr<NvmeAdminChannel> channel)
      : channel_(std::move(channel)) {}

  std::optional<NvmeHealthLogPage> ReadHealthLog() override {
    NvmeHealthLogPage page{};
    if (!channel_->Execute(HealthLogRequest(), page)) {
      return std::nullopt;
    }
    return page;
  }

  std::optional<NvmeIdentifyControllerPage> IdentifyController() override {
    NvmeIdentifyControllerPage page{};
    if (!channel_->Execute(IdentifyControllerRequest(), page)) {
      return std::nullopt;
    }
    return page;
  }

 private:
  std::unique_ptr<NvmeAdminChannel> channel_;
};

// "nvme" followed by digits only: a controller, not a namespace (nvme0n1) or a
// subsystem (nvme-subsys0).
bool IsControllerName(std::string_view name) {
  constexpr std::string_view kPrefix = "nvme";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) {
    return false;
  }
  return std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

NvmeAdminRequest HealthLogRequest() {
  constexpr std::uint32_t kDwords = sizeof(NvmeHealthLogPage) / kBytesPerDword;
  return {kGetLogPageOpcode, kAllNamespaces,
          kHealthLogIdentifier | ((kDwords - 1) << kDwordCountShift)};
}

NvmeAdminRequest IdentifyControllerRequest() {
  return {kIdentifyOpcode, 0, kIdentifyControllerCns};
}

std::unique_ptr<NvmeDevice> MakeNvmeDevice(std::unique_ptr<NvmeAdminChannel> channel) {
  if (!channel) {
    return nullptr;
  }
  return std::make_unique<AdminChannelDevice>(std::move(channel));
}

namespace linux_impl {

std::optional<std::string> NvmeControllerOf(const BlockDevices& devices, std::string_view disk) {
  if (!disk.starts_with("nvme")) {
    return std::nullopt;
  }
  std::error_code error;
  const std::filesystem::path block = Below(devices.Root(), "/sys/block") / std::string(disk);
  const std::filesystem::path target = std::filesystem::read_symlink(block, error);
  if (error) {
    return std::nullopt;
  }
  const std::filesystem::path parent =
      (block.parent_path() / target).lexically_normal().parent_path();
  const std::string parent_name = parent.filename().string();
  if (IsControllerName(parent_name)) {
    return parent_name;
  }
  if (!parent_name.starts_with("nvme-subsys")) {
    return std::nullopt;
  }
  std::vector<std::string> controllers;
  for (std::string& entry : ListFolder(parent)) {
    if (IsControllerName(entry)) {
      controllers.push_back(std::move(entry));
    }
  }
  if (controllers.empty()) {
    return std::nullopt;
  }
  // nvme10 sorts after nvme9: compare by length first.
  return *std::min_element(controllers.begin(), controllers.end(),
                           [](const std::string& a, const std::string& b) {
                             return a.size() != b.size() ? a.size() < b.size() : a < b;
                           });
}

}  // namespace linux_impl
}  // namespace orx
