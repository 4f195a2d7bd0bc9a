// An ATA drive's identify strings and SMART attribute figures in the drive record.
#ifndef ORX_INVENTORY_SMART_DATA_H
#define ORX_INVENTORY_SMART_DATA_H

#include "inventory/system_inventory.h"
#include "platform/physical_drives.h"
#include "storage/ata_identify_page.h"
#include "storage/smart_attribute_page.h"

namespace orx {

// Model and firmware revision.
void ApplyIdentifyData(const AtaIdentifyStrings& strings, PhysicalDriveInfo& drive);

// Temperature, power-on hours and reallocated sectors; a figure the table does not hold
// leaves the drive's figure as it was.
void ApplySmartAttributes(const SmartAttributeFigures& figures, PhysicalDriveInfo& drive);

// IDENTIFY DEVICE and SMART READ DATA; false (and the drive unchanged) when the command
// brought no page.
bool ReadIdentifyData(AtaDevice& device, PhysicalDriveInfo& drive);
bool ReadSmartAttributes(AtaDevice& device, PhysicalDriveInfo& drive);

}  // namespace orx

#endif  // ORX_INVENTORY_SMART_DATA_H
