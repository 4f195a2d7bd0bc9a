/*
 * Formats integers as UTF-16 decimal text, with three fixed-width entry points sharing one
 * template.
 */
#include "checks/number_text.h"

#include <charconv>
#include <system_error>

namespace orx {
namespace {

template <typename Integer>
std::u16string ToDecimal(Integer value) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // 24 characters hold every 64-bit value
  // Widens char by char, which is right because to_chars writes only ASCII digits and a minus
  // sign.
  return {digits, end};
}

}  // namespace

std::u16string IntToText(std::int32_t value) { return ToDecimal(value); }
std::u16string UIntToText(std::uint32_t value) { return ToDecimal(value); }
std::u16string Int64ToText(std::int64_t value) { return ToDecimal(value); }

}  // namespace orx
