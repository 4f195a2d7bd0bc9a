#include "storage/nvme_health_log.h"

#include <cstddef>
#include <limits>

namespace orx {
namespace {

using Layout = NvmeHealthLogLayout;

constexpr std::uint32_t kZeroCelsiusInKelvin = 273;
constexpr std::size_t kCounterLength = sizeof(Layout::power_on_hours);
static_assert(sizeof(Layout::media_errors) == kCounterLength);

// Critical warning bits that mean the drive is failing. Bit 1 (a temperature beyond a
// threshold) and bit 5 (the persistent memory region turned read-only, which holds no
// user data) are left out.
constexpr std::uint8_t kSpareBelowThreshold = 1U << 0U;
constexpr std::uint8_t kReliabilityDegraded = 1U << 2U;
constexpr std::uint8_t kMediaReadOnly = 1U << 3U;
constexpr std::uint8_t kVolatileBackupFailed = 1U << 4U;
constexpr std::uint8_t kFailingBits =
    kSpareBelowThreshold | kReliabilityDegraded | kMediaReadOnly | kVolatileBackupFailed;

// A 128-bit little-endian counter as a signed 64-bit figure, the largest such figure
// standing for anything above it.
std::int64_t ClampedCounter(const NvmeHealthLogPage& page, std::size_t offset) {
  constexpr std::size_t kLowBytes = 8;
  for (std::size_t i = kLowBytes; i < kCounterLength; ++i) {
    if (page[offset + i] != 0) {
      return std::numeric_limits<std::int64_t>::max();
    }
  }
  std::uint64_t value = 0;
  for (std::size_t i = kLowBytes; i > 0; --i) {
    value = (value << 8U) | page[offset + i - 1];
  }
  if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(value);
}

}  // namespace

NvmeHealthFigures ParseNvmeHealthLog(const NvmeHealthLogPage& page) {
  constexpr std::size_t kTemperature = offsetof(Layout, composite_temperature);
  const std::uint32_t kelvin =
      page[kTemperature] | (static_cast<std::uint32_t>(page[kTemperature + 1]) << 8U);
  return {kelvin > kZeroCelsiusInKelvin ? kelvin - kZeroCelsiusInKelvin : 0,
          ClampedCounter(page, offsetof(Layout, power_on_hours)),
          ClampedCounter(page, offsetof(Layout, media_errors))};
}

bool NvmeHealthSaysFailing(const NvmeHealthLogPage& page) {
  return (page[offsetof(Layout, critical_warning)] & kFailingBits) != 0;
}

}  // namespace orx
