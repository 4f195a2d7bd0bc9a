// The first stage of a scan: the machine's snapshot, step by step, each step announced
// to the host, with a stop test after each.
#ifndef ORX_INVENTORY_COLLECT_INVENTORY_H
#define ORX_INVENTORY_COLLECT_INVENTORY_H

#include "base/result_codes.h"
#include "inventory/collection_host.h"
#include "inventory/firmware_mode.h"
#include "inventory/system_inventory.h"
#include "platform/installed_software_source.h"
#include "platform/management_records.h"
#include "platform/os_version_query.h"
#include "platform/physical_drives.h"

namespace orx {

// The platform services the snapshot is read from.
struct InventorySources {
  ManagementRecordSource& records;
  FirmwareModeDetector& firmware;
  PhysicalDriveAccess& drives;
  InstalledSoftwareSource& software;
  const OsVersionQuery& version;
};

// Fills `inventory` and returns 0; 1, 2 or 3 when the management service cannot be
// reached (nothing collected); 7 when the installed programs cannot be listed; 1 or 2
// from the volume-encryption query; 66 when the host asked for a stop between steps.
// After an early end the records hold what was collected up to then.
[[nodiscard]] ResultCode CollectSystemInventory(const InventorySources& sources,
                                                CollectionHost& host, SystemInventory& inventory);

}  // namespace orx

#endif  // ORX_INVENTORY_COLLECT_INVENTORY_H
