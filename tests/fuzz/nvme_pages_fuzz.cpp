// What an NVMe drive says about itself: the bytes as its SMART / Health Information log
// page and, from the same bytes, as its Identify Controller page.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "inventory/nvme_health.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orx::NvmeHealthLogPage health{};
  std::copy_n(data, std::min(size, health.size()), health.begin());
  orx::NvmeIdentifyControllerPage identify{};
  std::copy_n(data, std::min(size, identify.size()), identify.begin());
  orx::PhysicalDriveInfo drive;
  orx::ApplyNvmeIdentify(identify, drive);
  orx::ApplyNvmeHealthLog(health, drive);
  (void)orx::NvmeHealthSaysFailing(health);
  (void)orx::NvmeStringToText(std::span(data, size));
  return 0;
}
