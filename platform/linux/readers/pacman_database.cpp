// pacman keeps one folder per package in /var/lib/pacman/local, each with a "desc" file
// (the database's ALPM_DB_VERSION file beside them is no package).
#include <string>

#include "platform/linux/parsing/pacman_desc.h"
#include "platform/linux/readers/package_databases.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {

std::vector<PackageRecord> ReadPacmanPackages(const std::filesystem::path& root) {
  std::vector<PackageRecord> packages;
  const std::filesystem::path folder = Below(root, "/var/lib/pacman/local");
  if (!IsFolder(folder)) {
    return packages;
  }
  for (const std::string& entry : ListFolder(folder)) {
    const auto desc = ReadFileText(folder / entry / "desc");
    if (!desc) {
      continue;
    }
    if (auto package = ParsePacmanDesc(*desc)) {
      packages.push_back(std::move(*package));
    }
  }
  return packages;
}

}  // namespace orx::linux_impl
