// The figures of an NVMe SMART / Health Information log page and the drive's own
// verdict in its critical warning byte.
#ifndef ORX_STORAGE_NVME_HEALTH_LOG_H
#define ORX_STORAGE_NVME_HEALTH_LOG_H

#include <cstdint>

#include "storage/nvme_pages.h"

namespace orx {

struct NvmeHealthFigures {
  // Composite temperature in Celsius; 0 when the drive reports none or a value below
  // freezing.
  std::uint32_t temperature_celsius = 0;
  // The 128-bit counters, clamped to the largest signed 64-bit value.
  std::int64_t power_on_hours = 0;
  std::int64_t media_errors = 0;
  bool operator==(const NvmeHealthFigures&) const = default;
};

[[nodiscard]] NvmeHealthFigures ParseNvmeHealthLog(const NvmeHealthLogPage& page);

// True when the critical warning byte says the drive is failing: spare capacity below
// its threshold, reliability degraded, media placed in read-only mode, or the volatile
// memory backup failed. A temperature warning alone is not failing.
[[nodiscard]] bool NvmeHealthSaysFailing(const NvmeHealthLogPage& page);

}  // namespace orx

#endif  // ORX_STORAGE_NVME_HEALTH_LOG_H
