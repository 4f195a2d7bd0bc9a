// Hexadecimal digits, read and written: the kernel publishes ids and bit masks in hex,
// and the report shows sector bytes in it.
#ifndef ORX_BASE_HEX_DIGITS_H
#define ORX_BASE_HEX_DIGITS_H

#include <optional>
#include <string_view>

namespace orx {

inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";
inline constexpr unsigned kBitsPerHexDigit = 4;

// The value of one digit of either case, or -1 for any other character.
[[nodiscard]] constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// A number written only in hex digits, without prefix or blanks, that fits `Unsigned`
// by its number of digits; nothing for anything else.
template <typename Unsigned>
[[nodiscard]] constexpr std::optional<Unsigned> WholeHexNumber(std::string_view digits) {
  constexpr std::size_t kMostDigits = sizeof(Unsigned) * 8 / kBitsPerHexDigit;
  if (digits.empty() || digits.size() > kMostDigits) {
    return std::nullopt;
  }
  Unsigned value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    value = static_cast<Unsigned>((value << kBitsPerHexDigit) | static_cast<Unsigned>(digit));
  }
  return value;
}

}  // namespace orx

#endif  // ORX_BASE_HEX_DIGITS_H
