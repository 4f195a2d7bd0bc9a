// The package databases and application bundles of the machine below a root folder, one
// file each: dpkg (with apt's marks), pacman, apk, Flatpak, Snap, and where an RPM
// database lies (reading it takes librpm: services/rpm_packages.h). Each gives its
// entries in the database's order; a missing database gives none.
#ifndef ORX_PLATFORM_LINUX_READERS_PACKAGE_DATABASES_H
#define ORX_PLATFORM_LINUX_READERS_PACKAGE_DATABASES_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/linux/parsing/package_record.h"

namespace orx::linux_impl {

// Package databases reach tens of megabytes on big installations; beyond this the
// rest is not read rather than holding the scan.
inline constexpr std::size_t kPackageDatabaseLimit = 256U << 20U;

// Nothing when there is no dpkg status file (a machine without dpkg).
[[nodiscard]] std::optional<std::vector<PackageRecord>> ReadDpkgPackages(
    const std::filesystem::path& root);
[[nodiscard]] std::vector<PackageRecord> ReadPacmanPackages(const std::filesystem::path& root);
[[nodiscard]] std::vector<PackageRecord> ReadApkPackages(const std::filesystem::path& root);

// Flatpak applications installed for all users (runtimes are not applications).
[[nodiscard]] std::vector<PackageRecord> ReadFlatpakApps(const std::filesystem::path& root);
// Snaps of type "app" (bases, kernels, gadgets and snapd itself are not applications).
[[nodiscard]] std::vector<PackageRecord> ReadSnapApps(const std::filesystem::path& root);

// The folder below `root` that holds the machine's RPM database: /usr/lib/sysimage/rpm
// (Fedora 36 and later, openSUSE) or /var/lib/rpm. Nothing when neither holds one (an
// empty database file does not count).
[[nodiscard]] std::optional<std::filesystem::path> FindRpmDatabase(
    const std::filesystem::path& root);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_PACKAGE_DATABASES_H
