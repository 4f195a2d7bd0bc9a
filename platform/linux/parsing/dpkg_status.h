// dpkg's status file and apt's marks of the packages it installed as dependencies: both
// RFC 822-style paragraphs of "Key: value" lines.
#ifndef ORX_PLATFORM_LINUX_PARSING_DPKG_STATUS_H
#define ORX_PLATFORM_LINUX_PARSING_DPKG_STATUS_H

#include <string_view>
#include <vector>

#include "platform/linux/parsing/package_record.h"

namespace orx::linux_impl {

// apt's extended_states: "name:architecture" for each record with Auto-Installed: 1,
// and the bare name too, for packages of architecture "all", which apt records under
// the machine's own architecture.
[[nodiscard]] PackageNames ParseAptAutomaticPackages(std::string_view text);

// The packages of dpkg's status file whose status is "install ok installed", in file
// order. Those in `automatic` (ParseAptAutomaticPackages) were not asked for.
[[nodiscard]] std::vector<PackageRecord> ParseDpkgStatus(std::string_view text,
                                                         const PackageNames& automatic);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_DPKG_STATUS_H
