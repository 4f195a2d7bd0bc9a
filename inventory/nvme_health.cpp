/*
 * Sends an NVMe drive two commands and copies the parsed pages into its drive record; the health
 * log alone decides the result.
 */
#include "inventory/nvme_health.h"

namespace orx {

void ApplyNvmeIdentify(const NvmeIdentifyStrings& strings, PhysicalDriveInfo& drive) {
  drive.SmartModel = strings.model;
  drive.SmartFirmware = strings.firmware;
}

void ApplyNvmeHealthLog(const NvmeHealthFigures& figures, PhysicalDriveInfo& drive) {
  drive.Temperature = figures.temperature_celsius;
  drive.PowerOnHours = figures.power_on_hours;
  drive.ReallocatedSectors = figures.media_errors;
}

bool ReadNvmeHealth(NvmeDevice& device, PhysicalDriveInfo& drive) {
  if (const auto identify = device.Execute(NvmeIdentifyController{})) {
    ApplyNvmeIdentify(ParseNvmeIdentifyPage(*identify), drive);
  }
  // Without a log the three figures keep their earlier values, though model and firmware may
  // already have been replaced.
  const std::optional<NvmeHealthLogPage> health = device.Execute(NvmeGetHealthLog{});
  if (!health) {
    return false;
  }
  ApplyNvmeHealthLog(ParseNvmeHealthLog(*health), drive);
  return true;
}

}  // namespace orx
