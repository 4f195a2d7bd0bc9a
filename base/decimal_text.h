// Decimal numbers read from text and written as text. The readings differ on purpose,
// each after the kind of text it serves:
// - LeadingInt64/LeadingInt32, for requirement values and inventory texts compared with
//   them: leading blanks and a sign are accepted and reading stops at the first
//   character that is not a digit, as the C runtime's conversion does. Text that starts
//   with no digit is not a number; a number beyond the type's range is clamped to it, so
//   a huge minimum stays a huge minimum.
// - WholeUnsignedDecimal, for numbers a program or the kernel wrote (a Content-Length,
//   a sysfs counter): only digits, all of the text, and nothing when the value does not
//   fit, because a clamped size would be a wrong size.
// - WholeSignedDecimal, for integer literals and property values: as the unsigned form
//   with an optional minus sign.
#ifndef ORX_BASE_DECIMAL_TEXT_H
#define ORX_BASE_DECIMAL_TEXT_H

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace orx {

[[nodiscard]] std::optional<std::int64_t> LeadingInt64(std::u16string_view text);
[[nodiscard]] std::optional<std::int32_t> LeadingInt32(std::u16string_view text);

namespace decimal_text_detail {

template <typename Char>
std::optional<std::uint64_t> WholeUnsigned(std::basic_string_view<Char> text) {
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const Char c : text) {
    if (c < Char('0') || c > Char('9')) {
      return std::nullopt;
    }
    const auto digit = static_cast<std::uint64_t>(c - Char('0'));
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
      return std::nullopt;
    }
    value = value * 10 + digit;
  }
  return value;
}

template <typename Char>
std::optional<std::int64_t> WholeSigned(std::basic_string_view<Char> text) {
  const bool negative = !text.empty() && text.front() == Char('-');
  const std::optional<std::uint64_t> magnitude = WholeUnsigned(negative ? text.substr(1) : text);
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (!magnitude || *magnitude > kLargest + (negative ? 1 : 0)) {
    return std::nullopt;
  }
  if (negative) {
    // -(2^63) is representable although its magnitude is not.
    return *magnitude == kLargest + 1 ? std::numeric_limits<std::int64_t>::min()
                                      : -static_cast<std::int64_t>(*magnitude);
  }
  return static_cast<std::int64_t>(*magnitude);
}

}  // namespace decimal_text_detail

[[nodiscard]] inline std::optional<std::uint64_t> WholeUnsignedDecimal(std::string_view text) {
  return decimal_text_detail::WholeUnsigned(text);
}
[[nodiscard]] inline std::optional<std::uint64_t> WholeUnsignedDecimal(std::wstring_view text) {
  return decimal_text_detail::WholeUnsigned(text);
}
[[nodiscard]] inline std::optional<std::int64_t> WholeSignedDecimal(std::u16string_view text) {
  return decimal_text_detail::WholeSigned(text);
}

// No grouping, no padding, a sign only for negative values.
[[nodiscard]] std::u16string IntToText(std::int32_t value);
[[nodiscard]] std::u16string UIntToText(std::uint32_t value);
[[nodiscard]] std::u16string Int64ToText(std::int64_t value);

}  // namespace orx

#endif  // ORX_BASE_DECIMAL_TEXT_H
