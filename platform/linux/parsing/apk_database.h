// apk's database of installed packages and its world file.
#ifndef ORX_PLATFORM_LINUX_PARSING_APK_DATABASE_H
#define ORX_PLATFORM_LINUX_PARSING_APK_DATABASE_H

#include <optional>
#include <string_view>
#include <vector>

#include "platform/linux/parsing/package_record.h"

namespace orx::linux_impl {

// The packages named in the world file, the ones the user asked for; a constraint
// (busybox>1.36, nano@edge) follows the name, and "!" forbids a package.
[[nodiscard]] PackageNames ParseApkWorld(std::string_view text);

// The installed database: paragraphs of one-letter keys (P name, V version,
// m maintainer); records without a name are passed over. Without a `world` nothing tells
// what was asked for, and every package was.
[[nodiscard]] std::vector<PackageRecord> ParseApkInstalled(
    std::string_view text, const std::optional<PackageNames>& world);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_APK_DATABASE_H
