// The "desc" file of one package in pacman's local database.
#ifndef ORX_PLATFORM_LINUX_PARSING_PACMAN_DESC_H
#define ORX_PLATFORM_LINUX_PARSING_PACMAN_DESC_H

#include <optional>
#include <string_view>

#include "platform/linux/parsing/package_record.h"

namespace orx::linux_impl {

// %FIELD% headers, each followed by its value (only the first line counts); %REASON% 1
// marks a package installed as a dependency (no reason: installed explicitly). Nothing
// without a name.
[[nodiscard]] std::optional<PackageRecord> ParsePacmanDesc(std::string_view text);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_PACMAN_DESC_H
