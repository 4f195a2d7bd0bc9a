// The list of installed programs, in two passes: the system's default view, then its
// 64-bit view on a 64-bit system.
#ifndef ORX_INVENTORY_INSTALLED_SOFTWARE_H
#define ORX_INVENTORY_INSTALLED_SOFTWARE_H

#include "base/result_codes.h"
#include "inventory/system_inventory.h"
#include "platform/installed_software_source.h"
#include "platform/os_version_query.h"

namespace orx {

// The first pass: starts the count afresh and appends the default view's programs.
// 0, or 7 when the list cannot be opened.
[[nodiscard]] ResultCode ReadInstalledSoftware(InstalledSoftwareSource& source,
                                               SystemInventory& inventory);

// The second pass, for a 64-bit system that the inventory's operating system record
// names: appends the 64-bit view's programs. 0; 10, no failure, when the system has no
// such view; 7 when the list cannot be opened.
[[nodiscard]] ResultCode ReadInstalledSoftware64(InstalledSoftwareSource& source,
                                                 const OsVersionQuery& version,
                                                 SystemInventory& inventory);

}  // namespace orx

#endif  // ORX_INVENTORY_INSTALLED_SOFTWARE_H
