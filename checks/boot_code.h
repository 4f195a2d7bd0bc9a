// Whether a disk's sector 0 holds the standard boot code, the hard disk check's rule
// under a legacy BIOS; the JSON result states the same verdict.
#ifndef ORX_CHECKS_BOOT_CODE_H
#define ORX_CHECKS_BOOT_CODE_H

#include "inventory/system_inventory.h"

namespace orx {

// The standard boot code begins its second instruction at byte 2 with 8E D0.
[[nodiscard]] bool HasStandardBootCode(const DiskDriveInfo& disk);

}  // namespace orx

#endif  // ORX_CHECKS_BOOT_CODE_H
