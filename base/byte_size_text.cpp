/*
 * Writes the exact byte count and, from 1024 bytes up, the same size scaled to a binary unit.
 */
#include "base/byte_size_text.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "base/wide_text.h"

namespace orx {

std::string ByteSizeText(std::int64_t bytes) {
  std::string words = std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  constexpr std::array<std::string_view, 6> kUnits{"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  auto scaled = static_cast<double>(bytes);
  std::string_view unit;
  for (const std::string_view next : kUnits) {
    // 1536 is divided once and shown as 1.5 KiB. The test comes before rounding, so 1048575 reads
    // 1024.0 KiB; a negative size gets no unit.
    if (scaled < 1024.0) {
      break;
    }
    scaled /= 1024.0;
    unit = next;
  }
  if (!unit.empty()) {
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), " (%.1f ", scaled);
    words += std::string(text.data(), static_cast<std::size_t>(length)) + std::string(unit) + ")";
  }
  return words;
}

std::u16string ByteSizeWideText(std::int64_t bytes) { return Utf8ToWide(ByteSizeText(bytes)); }

}  // namespace orx
