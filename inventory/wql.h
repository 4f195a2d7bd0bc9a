// The small part of WQL that the inventory's queries use: SELECT * FROM a class, with at
// most one WHERE condition of the forms  Prop = 'text' | Prop = 3 | Prop <> 'text' |
// Prop LIKE 'pattern%'. Comparisons of text ignore ASCII case, as WMI's do.
#ifndef ORX_INVENTORY_WQL_H
#define ORX_INVENTORY_WQL_H

#include <optional>
#include <string>
#include <string_view>

#include "platform/management_records.h"

namespace orx {

struct WqlCondition {
  enum class Operator { kEqual, kNotEqual, kLike };
  std::u16string property;
  Operator op = Operator::kEqual;
  std::u16string literal;
  bool literal_is_text = true;
};

struct WqlQuery {
  std::u16string class_name;
  std::optional<WqlCondition> condition;
};

// Nothing when the text is not a query of that shape.
[[nodiscard]] std::optional<WqlQuery> ParseWql(std::u16string_view text);

// A missing or null property never satisfies a condition (WQL's NULL comparisons).
[[nodiscard]] bool SatisfiesCondition(const WqlCondition& condition,
                                      const ManagementInstance& instance);

// LIKE matching: % any run of characters, _ one character; ASCII case ignored.
[[nodiscard]] bool LikeMatches(std::u16string_view pattern, std::u16string_view text);

}  // namespace orx

#endif  // ORX_INVENTORY_WQL_H
