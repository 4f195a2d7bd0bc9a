/*
 * Converts text one code point at a time. Towards UTF-16, DecodeSequence checks and reads a UTF-8
 * sequence and AppendCodePoint writes it; on the way back NextCodePoint joins surrogate pairs and
 * AppendUtf8 writes the bytes. The validity test runs on the same decoder, so it accepts exactly
 * the input that converts without a replacement for bad bytes.
 */
#include "base/wide_text.h"

#include <cstdint>

namespace orx {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kHighSurrogateLast = 0xDBFF;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
// A surrogate pair carries a 20-bit offset from U+10000, ten bits in each half.
constexpr unsigned kSurrogatePayloadBits = 10;
constexpr char32_t kSurrogatePayloadMask = 0x3FF;

// Length of the well-formed UTF-8 sequence at `pos`, with its code point, or 0 when the
// bytes there are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeSequence(std::string_view bytes, std::size_t pos, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  if (lead < 0x80U) {
    code_point = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // C0 and C1 could only begin overlong forms, and leads above F4 only values past U+10FFFF, so
  // the ranges leave them out.
  if (lead >= 0xC2U && lead <= 0xDFU) {
    length = 2;
    value = lead & 0x1FU;
    minimum = 0x80;
  } else if (lead >= 0xE0U && lead <= 0xEFU) {
    length = 3;
    value = lead & 0x0FU;
    minimum = 0x800;
  } else if (lead >= 0xF0U && lead <= 0xF4U) {
    length = 4;
    value = lead & 0x07U;
    minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is refused before the loop could read beyond it.
  if (pos + length > bytes.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[pos + i]);
    if ((next & 0xC0U) != 0x80U) {
      return 0;
    }
    value = (value << 6U) | (next & 0x3FU);
  }
  // E0 80 80 decodes to 0, below the minimum of 0x800, and is overlong; ED A0 80 decodes to
  // 0xD800, half of a pair.
  if (value < minimum || value > kLastCodePoint || IsSurrogate(value)) {
    return 0;
  }
  code_point = value;
  return length;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0U | (c >> 6U)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0U | (c >> 12U)));
    out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  } else {
    out.push_back(static_cast<char>(0xF0U | (c >> 18U)));
    out.push_back(static_cast<char>(0x80U | ((c >> 12U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  }
}

}  // namespace

std::u16string Utf8ToWide(std::string_view utf8) {
  std::u16string out;
  // UTF-16 never needs more units than UTF-8 has bytes (four bytes become two units), so this
  // reservation is enough.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeSequence(utf8, pos, c);
    if (length == 0) {
      out.push_back(kReplacementCharacter);
      // Only one byte is skipped, so good text right after a bad lead survives: E2 41 gives U+FFFD
      // and then "A".
      ++pos;
      continue;
    }
    pos += length;
    AppendCodePoint(out, c);
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80U) {
      ++pos;
      continue;
    }
    char32_t ignored = 0;
    const std::size_t length = DecodeSequence(bytes, pos, ignored);
    if (length == 0) {
      return false;
    }
    pos += length;
  }
  return true;
}

void AppendCodePoint(std::u16string& out, char32_t code_point) {
  if (code_point >= kFirstSupplementary) {
    // U+1F600 has the offset 0xF600: the upper bits 0x3D give D83D, the lower ten bits 0x200 give
    // DE00.
    const char32_t offset = code_point - kFirstSupplementary;
    out.push_back(static_cast<char16_t>(kHighSurrogateFirst + (offset >> kSurrogatePayloadBits)));
    out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (offset & kSurrogatePayloadMask)));
  } else {
    out.push_back(static_cast<char16_t>(code_point));
  }
}

char32_t NextCodePoint(std::u16string_view text, std::size_t& pos) {
  // The first unit is read unchecked, so `pos` must be inside the text on entry.
  const char32_t unit = text[pos++];
  if (unit >= kHighSurrogateFirst && unit <= kHighSurrogateLast && pos < text.size() &&
      text[pos] >= kLowSurrogateFirst && text[pos] <= kLowSurrogateLast) {
    const char32_t low = text[pos++];
    return kFirstSupplementary + ((unit - kHighSurrogateFirst) << kSurrogatePayloadBits) +
           (low - kLowSurrogateFirst);
  }
  return unit;
}

std::string WideToUtf8(std::u16string_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (std::size_t pos = 0; pos < wide.size();) {
    const char32_t c = NextCodePoint(wide, pos);
    AppendUtf8(out, IsSurrogate(c) ? kReplacementCharacter : c);
  }
  return out;
}

}  // namespace orx
