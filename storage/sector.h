// A disk sector as the commands of this layer move it: sector 0, and the one-sector
// pages that ATA data-in commands answer with.
#ifndef ORX_STORAGE_SECTOR_H
#define ORX_STORAGE_SECTOR_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace orx {

inline constexpr std::size_t kSectorBytes = 512;
using SectorBuffer = std::array<std::uint8_t, kSectorBytes>;

}  // namespace orx

#endif  // ORX_STORAGE_SECTOR_H
