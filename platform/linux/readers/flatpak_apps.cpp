// Flatpak applications installed for all users: the AppStream file of the deployed build
// names the application, its version and maker.
#include <string>

#include "platform/linux/parsing/appstream_metainfo.h"
#include "platform/linux/readers/package_databases.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {

// Each folder name below the app folder is an application ID. It identifies the record and also
// builds the AppStream file name.
std::vector<PackageRecord> ReadFlatpakApps(const std::filesystem::path& root) {
  std::vector<PackageRecord> apps;
  const std::filesystem::path folder = Below(root, "/var/lib/flatpak/app");
  for (const std::string& id : ListFolder(folder)) {
    // Flatpak keeps "current" and "active" as links to the chosen branch and its deployed commit.
    // Without a metadata file there, the entry is skipped.
    const std::filesystem::path active = folder / id / "current" / "active";
    if (!Exists(active / "metadata")) {
      continue;
    }
    std::optional<std::string> metainfo;
    // Up to four paths are tried, metainfo folder first, and the first readable file wins.
    for (const char* place : {"share/metainfo/", "share/appdata/"}) {
      for (const char* suffix : {".metainfo.xml", ".appdata.xml"}) {
        if (!metainfo) {
          metainfo = ReadFileText(active / "files" / (place + id + suffix));
        }
      }
    }
    AppStreamInfo info;
    if (metainfo) {
      info = ParseAppStreamMetainfo(*metainfo);
    }
    // Without AppStream data the ID serves as the name, while version and developer stay unset.
    apps.push_back({id, info.name ? std::move(info.name) : id, std::move(info.version),
                    std::move(info.developer)});
  }
  return apps;
}

}  // namespace orx::linux_impl
