// Where the machine's RPM database lies; reading it takes librpm (services/rpm_packages.h).
#include <array>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "platform/linux/readers/package_databases.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// Newer systems first: where both exist, /var/lib/rpm is a link to the other.
constexpr std::array<std::string_view, 2> kDatabaseFolders = {"/usr/lib/sysimage/rpm",
                                                              "/var/lib/rpm"};
// The file each of librpm's back ends keeps the packages in (SQLite, NDB, Berkeley DB).
constexpr std::array<std::string_view, 3> kDatabaseFiles = {"rpmdb.sqlite", "Packages.db",
                                                            "Packages"};

}  // namespace

std::optional<std::filesystem::path> FindRpmDatabase(const std::filesystem::path& root) {
  for (const std::string_view place : kDatabaseFolders) {
    const std::filesystem::path folder = Below(root, place);
    for (const std::string_view file : kDatabaseFiles) {
      // An empty file is no database; librpm would also leave its failed opening's
      // SQLite connection behind.
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(folder / file, error);
      if (!error && size > 0) {
        return folder;
      }
    }
  }
  return std::nullopt;
}

}  // namespace orx::linux_impl
