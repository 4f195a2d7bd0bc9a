// What an NVMe drive says about itself: the bytes as its SMART / Health Information log
// page and, from the same bytes, as its Identify Controller page.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "storage/nvme_health_log.h"
#include "storage/nvme_identify_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orx::NvmeHealthLogPage health{};
  std::copy_n(data, std::min(size, health.size()), health.begin());
  orx::NvmeIdentifyControllerPage identify{};
  std::copy_n(data, std::min(size, identify.size()), identify.begin());
  (void)orx::ParseNvmeIdentifyPage(identify);
  (void)orx::ParseNvmeHealthLog(health);
  (void)orx::NvmeHealthSaysFailing(health);
  (void)orx::NvmeStringToText(std::span(data, size));
  return 0;
}
