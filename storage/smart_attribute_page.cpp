#include "storage/smart_attribute_page.h"

namespace orx {
namespace {

// Layout of the attribute table inside the 512-byte page: 30 entries of 12 bytes after
// the 2-byte revision number; the raw value starts at byte 5 of an entry.
constexpr std::size_t kFirstAttribute = 2;
constexpr std::size_t kAttributeSize = 12;
constexpr std::size_t kAttributeCount = 30;
constexpr std::size_t kRawValueOffset = 5;
static_assert(kFirstAttribute + (kAttributeSize * kAttributeCount) <= kSectorBytes);

constexpr std::uint8_t kTemperatureId = 194;
constexpr std::uint8_t kPowerOnHoursId = 9;
constexpr std::uint8_t kReallocatedSectorsId = 5;

}  // namespace

SmartAttributeFigures ParseSmartAttributePage(const SectorBuffer& page) {
  SmartAttributeFigures figures;
  for (std::size_t i = 0; i < kAttributeCount; ++i) {
    const std::size_t entry = kFirstAttribute + (i * kAttributeSize);
    const std::uint8_t id = page[entry];
    if (id == 0) {
      continue;
    }
    const auto raw = static_cast<std::uint16_t>(page[entry + kRawValueOffset] |
                                                (page[entry + kRawValueOffset + 1] << 8U));
    if (id == kTemperatureId) {
      figures.temperature = raw;
    } else if (id == kPowerOnHoursId) {
      figures.power_on_hours = raw;
    } else if (id == kReallocatedSectorsId) {
      figures.reallocated_sectors = raw;
    }
  }
  return figures;
}

}  // namespace orx
