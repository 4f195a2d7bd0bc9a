// Which installed items become entries of the software list, and with which defaults.
#ifndef ORX_INVENTORY_SOFTWARE_ENTRY_RULES_H
#define ORX_INVENTORY_SOFTWARE_ENTRY_RULES_H

#include <optional>

#include "inventory/system_inventory.h"
#include "platform/installed_software_source.h"

namespace orx {

// Longest name, version or publisher that is read; a longer display name leaves the
// item out, a longer version or publisher counts as unreadable.
inline constexpr std::size_t kSoftwareValueMaxLength = 255;

// Nothing for an update's item (identifier starting with "KB") and for one without a
// readable display name; "--.--" and "Unknown" stand for an unreadable version or
// publisher.
[[nodiscard]] std::optional<SoftwareEntry> MakeSoftwareEntry(const InstalledItem& item);

}  // namespace orx

#endif  // ORX_INVENTORY_SOFTWARE_ENTRY_RULES_H
