/*
 * Finds the controller behind an NVMe disk from where its sysfs link leads. The link's parent
 * folder is either the controller itself or a subsystem folder, whose entries are then searched
 * for controllers and the lowest-numbered one taken. Names of other disks, unreadable links and
 * unexpected parents give nullopt.
 */
#include "platform/linux/readers/nvme_controller.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// "nvme" followed by digits only: a controller, not a namespace (nvme0n1) or a
// subsystem (nvme-subsys0).
bool IsControllerName(std::string_view name) {
  constexpr std::string_view kPrefix = "nvme";
  // The bare prefix must be refused here, because all_of is true for an empty range.
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) {
    return false;
  }
  return std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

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
  // The link target is relative, so it is joined to the link's own folder and its ".." parts are
  // folded away textually. A target ending in nvme/nvme0/nvme0n1 gives the parent nvme0.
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
  // min_element would return the end iterator for an empty list, which must not be dereferenced.
  if (controllers.empty()) {
    return std::nullopt;
  }
  // nvme10 sorts after nvme9: compare by length first.
  return *std::min_element(controllers.begin(), controllers.end(),
                           [](const std::string& a, const std::string& b) {
                             return a.size() != b.size() ? a.size() < b.size() : a < b;
                           });
}

}  // namespace orx::linux_impl
