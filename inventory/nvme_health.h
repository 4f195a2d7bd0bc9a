// An NVMe drive's health figures in the drive record: Identify Controller for the model
// and firmware, the SMART / Health Information log for the rest.
#ifndef ORX_INVENTORY_NVME_HEALTH_H
#define ORX_INVENTORY_NVME_HEALTH_H

#include "inventory/system_inventory.h"
#include "platform/physical_drives.h"
#include "storage/nvme_health_log.h"
#include "storage/nvme_identify_page.h"

namespace orx {

void ApplyNvmeIdentify(const NvmeIdentifyStrings& strings, PhysicalDriveInfo& drive);

// Temperature, power-on hours and, for the reallocated-sector figure, the count of
// media and data integrity errors.
void ApplyNvmeHealthLog(const NvmeHealthFigures& figures, PhysicalDriveInfo& drive);

// Identify Controller (its refusal leaves model and firmware empty), then the health
// log. True when the health log was read.
bool ReadNvmeHealth(NvmeDevice& device, PhysicalDriveInfo& drive);

}  // namespace orx

#endif  // ORX_INVENTORY_NVME_HEALTH_H
