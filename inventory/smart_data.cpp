/*
 * Sends an ATA drive one command per page, parses the returned sector and copies the result into
 * the drive record.
 */
#include "inventory/smart_data.h"

namespace orx {

// Both strings are overwritten, whatever the drive record held before.
void ApplyIdentifyData(const AtaIdentifyStrings& strings, PhysicalDriveInfo& drive) {
  drive.SmartModel = strings.model;
  drive.SmartFirmware = strings.firmware;
}

// Each figure is applied on its own: a table with a temperature but no power-on hours changes
// Temperature and leaves PowerOnHours at its earlier value, 0 in a fresh record.
void ApplySmartAttributes(const SmartAttributeFigures& figures, PhysicalDriveInfo& drive) {
  if (figures.temperature) {
    drive.Temperature = *figures.temperature;
  }
  if (figures.power_on_hours) {
    drive.PowerOnHours = *figures.power_on_hours;
  }
  if (figures.reallocated_sectors) {
    drive.ReallocatedSectors = *figures.reallocated_sectors;
  }
}

bool ReadIdentifyData(AtaDevice& device, PhysicalDriveInfo& drive) {
  const std::optional<AtaReply> reply = device.Execute(IdentifyDevice());
  if (!reply) {
    return false;
  }
  ApplyIdentifyData(ParseAtaIdentifyPage(reply->sector), drive);
  return true;
}

bool ReadSmartAttributes(AtaDevice& device, PhysicalDriveInfo& drive) {
  const std::optional<AtaReply> reply = device.Execute(SmartReadData());
  if (!reply) {
    return false;
  }
  ApplySmartAttributes(ParseSmartAttributePage(reply->sector), drive);
  return true;
}

}  // namespace orx
