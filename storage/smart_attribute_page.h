// The three raw values the scan reads from the attribute table of a SMART READ DATA page.
#ifndef ORX_STORAGE_SMART_ATTRIBUTE_PAGE_H
#define ORX_STORAGE_SMART_ATTRIBUTE_PAGE_H

#include <cstdint>
#include <optional>

#include "storage/sector.h"

namespace orx {

// The low 16 bits of each raw value; nothing for an attribute the table does not hold.
struct SmartAttributeFigures {
  std::optional<std::uint16_t> temperature;          // attribute 194
  std::optional<std::uint16_t> power_on_hours;       // attribute 9
  std::optional<std::uint16_t> reallocated_sectors;  // attribute 5
  bool operator==(const SmartAttributeFigures&) const = default;
};

// The 30 entries of the table; when an id repeats, the later entry wins.
[[nodiscard]] SmartAttributeFigures ParseSmartAttributePage(const SectorBuffer& page);

}  // namespace orx

#endif  // ORX_STORAGE_SMART_ATTRIBUTE_PAGE_H
