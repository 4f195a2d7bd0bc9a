// Building the SMART pass-through command blocks and reading what the drive answers:
// the identify strings and three raw values of the attribute table.
#ifndef ORX_INVENTORY_SMART_DATA_H
#define ORX_INVENTORY_SMART_DATA_H

#include <cstdint>
#include <span>
#include <string>

#include "inventory/system_inventory.h"
#include "platform/physical_drives.h"

namespace orx {

// The drive's own health verdict (SMART RETURN STATUS) is asked for only where the
// system lets a program read the returned registers (ATA pass-through on Linux).
enum class SmartCommand { kEnableOperations, kIdentifyDevice, kReadAttributes, kReturnStatus };

[[nodiscard]] SmartCommandBlock BuildSmartCommandBlock(SmartCommand command,
                                                       std::uint8_t drive_number);

// ATA identify text: bytes swapped in pairs, cut at the first zero byte, bytes above
// 0x7F sign-extended to wide characters; the blanks that pad the field are kept.
[[nodiscard]] std::u16string AtaStringToText(std::span<const std::uint8_t> bytes);

// Model (bytes 54-93) and firmware revision (bytes 46-53) of an IDENTIFY DEVICE page.
void ApplyIdentifyData(const SectorBuffer& page, PhysicalDriveInfo& drive);

// Temperature (194), power-on hours (9) and reallocated sectors (5) from the 30
// attribute entries of a SMART READ DATA page: the low 16 bits of each raw value, the
// later entry winning when an id repeats.
void ApplySmartAttributes(const SectorBuffer& page, PhysicalDriveInfo& drive);

bool ReadIdentifyData(SmartDevice& device, std::uint8_t drive_number, PhysicalDriveInfo& drive);
bool ReadSmartAttributes(SmartDevice& device, std::uint8_t drive_number, PhysicalDriveInfo& drive);

}  // namespace orx

#endif  // ORX_INVENTORY_SMART_DATA_H
