// Decimal text of integers for the screen and for text built before it is written:
// no grouping, no padding, a sign only for negative values.
#ifndef ORX_CHECKS_NUMBER_TEXT_H
#define ORX_CHECKS_NUMBER_TEXT_H

#include <cstdint>
#include <string>

namespace orx {

[[nodiscard]] std::u16string IntToText(std::int32_t value);
[[nodiscard]] std::u16string UIntToText(std::uint32_t value);
[[nodiscard]] std::u16string Int64ToText(std::int64_t value);

}  // namespace orx

#endif  // ORX_CHECKS_NUMBER_TEXT_H
