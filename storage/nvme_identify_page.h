// The strings of an NVMe Identify Controller page.
#ifndef ORX_STORAGE_NVME_IDENTIFY_PAGE_H
#define ORX_STORAGE_NVME_IDENTIFY_PAGE_H

#include <cstdint>
#include <span>
#include <string>

#include "storage/nvme_pages.h"

namespace orx {

// NVMe identify text: ASCII in byte order, cut at the first zero byte; the blanks that
// pad the field are kept, as they are for ATA drives.
[[nodiscard]] std::u16string NvmeStringToText(std::span<const std::uint8_t> bytes);

struct NvmeIdentifyStrings {
  std::u16string model;
  std::u16string firmware;
};

[[nodiscard]] NvmeIdentifyStrings ParseNvmeIdentifyPage(const NvmeIdentifyControllerPage& page);

}  // namespace orx

#endif  // ORX_STORAGE_NVME_IDENTIFY_PAGE_H
