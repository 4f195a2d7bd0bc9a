// apk's installed database and its world file, the packages the user asked for.
#include "platform/linux/parsing/apk_database.h"

#include "platform/linux/readers/package_databases.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {

std::vector<PackageRecord> ReadApkPackages(const std::filesystem::path& root) {
  const auto text = ReadFileText(Below(root, "/lib/apk/db/installed"), kPackageDatabaseLimit);
  if (!text) {
    return {};
  }
  const auto world_text = ReadFileText(Below(root, "/etc/apk/world"));
  const std::optional<PackageNames> world =
      world_text ? std::optional<PackageNames>(ParseApkWorld(*world_text)) : std::nullopt;
  return ParseApkInstalled(*text, world);
}

}  // namespace orx::linux_impl
