// dpkg's status file; apt's extended_states tells which packages came as dependencies
// (without it, every package was asked for).
#include "platform/linux/parsing/dpkg_status.h"
#include "platform/linux/readers/package_databases.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {

std::optional<std::vector<PackageRecord>> ReadDpkgPackages(const std::filesystem::path& root) {
  const auto status = ReadFileText(Below(root, "/var/lib/dpkg/status"), kPackageDatabaseLimit);
  if (!status) {
    return std::nullopt;
  }
  const auto marks =
      ReadFileText(Below(root, "/var/lib/apt/extended_states"), kPackageDatabaseLimit);
  return ParseDpkgStatus(*status, marks ? ParseAptAutomaticPackages(*marks) : PackageNames());
}

}  // namespace orx::linux_impl
