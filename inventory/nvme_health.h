// Reading an NVMe drive's health figures from its raw pages: Identify Controller for the
// model and firmware, the SMART / Health Information log for the rest, and the log's
// critical warning byte for the drive's own verdict.
#ifndef ORX_INVENTORY_NVME_HEALTH_H
#define ORX_INVENTORY_NVME_HEALTH_H

#include <cstdint>
#include <span>
#include <string>

#include "inventory/system_inventory.h"
#include "platform/physical_drives.h"

namespace orx {

// NVMe identify text: ASCII in byte order, cut at the first zero byte; the blanks that
// pad the field are kept, as they are for ATA drives.
[[nodiscard]] std::u16string NvmeStringToText(std::span<const std::uint8_t> bytes);

// Model number and firmware revision of an Identify Controller page.
void ApplyNvmeIdentify(const NvmeIdentifyControllerPage& page, PhysicalDriveInfo& drive);

// Temperature (composite temperature in Celsius; 0 when the drive reports none or a
// value below freezing), power-on hours (the 128-bit counter, clamped to the largest
// signed 64-bit value) and, for the reallocated-sector figure, the count of media and
// data integrity errors (clamped the same way).
void ApplyNvmeHealthLog(const NvmeHealthLogPage& page, PhysicalDriveInfo& drive);

// True when the critical warning byte says the drive is failing: spare capacity below
// its threshold, reliability degraded, media placed in read-only mode, or the volatile
// memory backup failed. A temperature warning alone is not failing.
[[nodiscard]] bool NvmeHealthSaysFailing(const NvmeHealthLogPage& page);

// Identify Controller (its refusal leaves model and firmware empty), then the health
// log. True when the health log was read.
bool ReadNvmeHealth(NvmeDevice& device, PhysicalDriveInfo& drive);

}  // namespace orx

#endif  // ORX_INVENTORY_NVME_HEALTH_H
