// The decimal conversion the checks apply to requirement values and inventory texts:
// leading blanks and a sign are accepted and reading stops at the first character that
// is not a digit. Text that starts with no digit is not a number (nothing); a number
// beyond the type's range is clamped to it, so a huge minimum stays a huge minimum.
#ifndef ORX_CHECKS_DECIMAL_CONVERSION_H
#define ORX_CHECKS_DECIMAL_CONVERSION_H

#include <cstdint>
#include <optional>
#include <string_view>

namespace orx {

[[nodiscard]] std::optional<std::int64_t> LeadingInt64(std::u16string_view text);
[[nodiscard]] std::optional<std::int32_t> LeadingInt32(std::u16string_view text);

}  // namespace orx

#endif  // ORX_CHECKS_DECIMAL_CONVERSION_H
