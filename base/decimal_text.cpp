/*
 * Reads a leading decimal number from UTF-16 text and writes integers as such text. LeadingInt64
 * does the parsing and LeadingInt32 narrows its result, so both accept the same texts and differ
 * only in where they clamp. The writers share ToDecimal, whose std::to_chars does not depend on
 * the locale.
 */
#include "base/decimal_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace orx {
namespace {

template <typename Integer>
std::u16string ToDecimal(Integer value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // 24 characters hold every 64-bit value
  return {digits, end};
}

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

std::optional<std::int64_t> LeadingInt64(std::u16string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) {
    ++pos;
  }
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  // A sign alone, or a sign followed by a blank, is not a number.
  if (pos >= text.size() || text[pos] < u'0' || text[pos] > u'9') {
    return std::nullopt;
  }
  // Accumulate as a negative number: its range holds the most negative value too.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  bool overflow = false;
  for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos) {
    const int digit = text[pos] - u'0';
    // Tested before multiplying, since signed overflow is undefined. For the digit 8 the limit is
    // (kMin + 8) / 10 = -922337203685477580, and that value times 10, minus 8, is exactly kMin.
    if (overflow || value < (kMin + digit) / 10) {
      overflow = true;
      continue;
    }
    value = (value * 10) - digit;
  }
  if (overflow) {
    return negative ? kMin : std::numeric_limits<std::int64_t>::max();
  }
  if (!negative) {
    // Negating kMin would overflow, so the text 9223372036854775808 gives the maximum, which is
    // one less.
    if (value == kMin) {
      return std::numeric_limits<std::int64_t>::max();
    }
    return -value;
  }
  return value;
}

std::optional<std::int32_t> LeadingInt32(std::u16string_view text) {
  const std::optional<std::int64_t> wide = LeadingInt64(text);
  if (!wide) {
    return std::nullopt;
  }
  if (*wide > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (*wide < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(*wide);
}

std::u16string IntToText(std::int32_t value) { return ToDecimal(value); }
std::u16string UIntToText(std::uint32_t value) { return ToDecimal(value); }
std::u16string Int64ToText(std::int64_t value) { return ToDecimal(value); }

}  // namespace orx
