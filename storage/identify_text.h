// The text of an identify field, ATA or NVMe, once its bytes are in reading order.
#ifndef ORX_STORAGE_IDENTIFY_TEXT_H
#define ORX_STORAGE_IDENTIFY_TEXT_H

#include <cstdint>
#include <span>
#include <string>

namespace orx {

// Cut at the first zero byte; bytes above 0x7F sign-extended to wide characters (0x80
// becomes U+FF80, as the identify text was always read), so both kinds of drive read
// alike. The blanks that pad the field are kept.
[[nodiscard]] inline std::u16string IdentifyBytesToText(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  for (const std::uint8_t byte : bytes) {
    if (byte == 0) {
      break;
    }
    text.push_back(
        static_cast<char16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(byte))));
  }
  return text;
}

}  // namespace orx

#endif  // ORX_STORAGE_IDENTIFY_TEXT_H
