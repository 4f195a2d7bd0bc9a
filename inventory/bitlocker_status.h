// Which volumes the volume-encryption provider protects, matched to the inventory's
// volumes by their exact caption.
#ifndef ORX_INVENTORY_BITLOCKER_STATUS_H
#define ORX_INVENTORY_BITLOCKER_STATUS_H

#include <vector>

#include "base/result_codes.h"
#include "inventory/system_inventory.h"
#include "platform/management_records.h"

namespace orx {

// Fills BitLockerProtectionStatus of the volumes the provider knows. 0; 1 or 2 when the
// management service cannot be started or located; 65 when the provider's namespace is
// missing (a system without volume encryption, no failure for the collection).
[[nodiscard]] ResultCode ReadBitLockerStatus(ManagementRecordSource& records,
                                             std::vector<LogicalDiskInfo>& volumes);

}  // namespace orx

#endif  // ORX_INVENTORY_BITLOCKER_STATUS_H
