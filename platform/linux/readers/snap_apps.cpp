// Snaps, from the snap.yaml of each snap's current revision below the mount folder.
#include <string>

#include "platform/linux/parsing/snap_yaml.h"
#include "platform/linux/readers/package_databases.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {

std::vector<PackageRecord> ReadSnapApps(const std::filesystem::path& root) {
  std::vector<PackageRecord> apps;
  for (const char* mount_folder : {"/snap", "/var/lib/snapd/snap"}) {
    const std::filesystem::path folder = Below(root, mount_folder);
    bool any = false;
    for (const std::string& snap : ListFolder(folder)) {
      const auto yaml = ReadFileText(folder / snap / "current" / "meta" / "snap.yaml");
      if (!yaml) {
        continue;
      }
      any = true;
      SnapInfo info = ParseSnapYaml(*yaml);
      if (info.type == "app") {
        apps.push_back(
            {snap, info.name ? std::move(info.name) : snap, std::move(info.version), std::nullopt});
      }
    }
    if (any) {
      return apps;  // the second folder is the same mount place on distributions that use it
    }
  }
  return apps;
}

}  // namespace orx::linux_impl
