// Which records of a class a query keeps, as typed conditions on the schema's properties.
// Every source hands over the whole class and the filter is applied here, so a condition
// means the same on every platform. A missing or null property never satisfies one.
#ifndef ORX_INVENTORY_RECORD_FILTER_H
#define ORX_INVENTORY_RECORD_FILTER_H

#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/management_records.h"
#include "platform/management_schema.h"

namespace orx {

// Text that begins with the prefix, ASCII case ignored ("Fixed hard disk media").
struct TextStartsWith {
  schema::TextProperty property;
  std::u16string_view prefix;
};

// Text that is not empty.
struct TextNotEmpty {
  schema::TextProperty property;
};

// A 32-bit number equal to the value.
struct UInt32Equals {
  schema::UInt32Property property;
  std::uint32_t value;
};

// std::monostate keeps every record.
using RecordFilter = std::variant<std::monostate, TextStartsWith, TextNotEmpty, UInt32Equals>;

[[nodiscard]] bool Keeps(const RecordFilter& filter, const ManagementInstance& instance);

}  // namespace orx

#endif  // ORX_INVENTORY_RECORD_FILTER_H
