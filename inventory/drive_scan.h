// The drive scan: every fixed drive letter, the physical drive it is assumed to live on,
// and that drive's identify data and SMART attributes (or, for an NVMe drive, its
// Identify Controller data and health log).
#ifndef ORX_INVENTORY_DRIVE_SCAN_H
#define ORX_INVENTORY_DRIVE_SCAN_H

#include <vector>

#include "inventory/system_inventory.h"
#include "platform/physical_drives.h"

namespace orx {

// Appends one record per fixed drive letter to `drives`; false when the system cannot
// tell which letters exist.
bool ListFixedDrives(const PhysicalDriveAccess& access, std::vector<PhysicalDriveInfo>& drives);

// Replaces `drives` with the fixed drives and what their health data says; true when
// at least one drive's attribute table (or NVMe health log) was read.
bool ScanFixedDrives(PhysicalDriveAccess& access, std::vector<PhysicalDriveInfo>& drives);

}  // namespace orx

#endif  // ORX_INVENTORY_DRIVE_SCAN_H
