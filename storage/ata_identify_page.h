// The strings of an IDENTIFY DEVICE page.
#ifndef ORX_STORAGE_ATA_IDENTIFY_PAGE_H
#define ORX_STORAGE_ATA_IDENTIFY_PAGE_H

#include <cstdint>
#include <span>
#include <string>

#include "storage/sector.h"

namespace orx {

// ATA identify text: bytes swapped in pairs, cut at the first zero byte, bytes above
// 0x7F sign-extended to wide characters; the blanks that pad the field are kept.
[[nodiscard]] std::u16string AtaStringToText(std::span<const std::uint8_t> bytes);

struct AtaIdentifyStrings {
  std::u16string model;     // bytes 54-93 (words 27-46)
  std::u16string firmware;  // bytes 46-53 (words 23-26)
};

[[nodiscard]] AtaIdentifyStrings ParseAtaIdentifyPage(const SectorBuffer& page);

}  // namespace orx

#endif  // ORX_STORAGE_ATA_IDENTIFY_PAGE_H
