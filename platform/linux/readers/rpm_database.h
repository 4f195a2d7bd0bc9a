// The package list of an RPM database (Fedora, RHEL, openSUSE), read through librpm,
// which is opened only for that (rpm_library.h).
#ifndef ORX_PLATFORM_LINUX_READERS_RPM_DATABASE_H
#define ORX_PLATFORM_LINUX_READERS_RPM_DATABASE_H

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orx::linux_impl {

struct RpmPackage {
  std::string name;
  std::string version;  // version-release, as rpm -q shows it (the epoch is left out)
  std::optional<std::string> vendor;
  std::optional<std::string> packager;
};

// The folder below `root` that holds the machine's RPM database: /usr/lib/sysimage/rpm
// (Fedora 36 and later, openSUSE) or /var/lib/rpm. Nothing when neither holds one (an
// empty database file does not count).
[[nodiscard]] std::optional<std::filesystem::path> FindRpmDatabase(
    const std::filesystem::path& root);

// Hands every package of the database in `folder` to `visit`, in the database's order.
// The database is opened read-only; librpm's own messages are kept off the terminal.
// False when librpm is not installed or cannot open it, which leaves the decision to
// the caller.
bool ReadRpmDatabase(const std::filesystem::path& folder,
                     const std::function<void(const RpmPackage&)>& visit);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_RPM_DATABASE_H
