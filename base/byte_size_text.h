// A size in bytes as people read it: the exact count, and beside it the size in binary
// units with one decimal ("25275936768 bytes (23.5 GiB)"). The exact count stays, because
// requirement values are written in bytes and an administrator compares them as written.
#ifndef ORX_BASE_BYTE_SIZE_TEXT_H
#define ORX_BASE_BYTE_SIZE_TEXT_H

#include <cstdint>
#include <string>

namespace orx {

// Below 1 KiB the count alone ("512 bytes", "1 byte").
[[nodiscard]] std::string ByteSizeText(std::int64_t bytes);
[[nodiscard]] std::u16string ByteSizeWideText(std::int64_t bytes);

}  // namespace orx

#endif  // ORX_BASE_BYTE_SIZE_TEXT_H
