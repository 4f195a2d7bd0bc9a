// The package list of an RPM database (Fedora, RHEL, openSUSE), read through librpm,
// which is opened only for that (rpm_library.h). The database is found by
// readers/package_databases.h.
#ifndef ORX_PLATFORM_LINUX_SERVICES_RPM_PACKAGES_H
#define ORX_PLATFORM_LINUX_SERVICES_RPM_PACKAGES_H

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/linux/parsing/package_record.h"

namespace orx::linux_impl {

// Every package of the database in `folder`, in the database's order; the publisher is
// the vendor, else the packager. The database is opened read-only; librpm's own messages
// are kept off the terminal. Nothing when librpm is not installed or cannot open it,
// which leaves the decision to the caller.
[[nodiscard]] std::optional<std::vector<PackageRecord>> ReadRpmPackages(
    const std::filesystem::path& folder);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_SERVICES_RPM_PACKAGES_H
