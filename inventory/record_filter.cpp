/*
 * Applies a typed filter to one record: std::visit picks the Keeper overload for the condition
 * held, and that overload reads the property through Read.
 */
#include "inventory/record_filter.h"

#include <optional>
#include <string>

#include "base/ascii_case.h"

namespace orx {
namespace {

// Gives nothing for a missing property and also for one of another type; there is no conversion,
// so the text "3" never satisfies UInt32Equals.
template <typename Value>
std::optional<Value> Read(const ManagementInstance& instance, std::u16string_view name) {
  const std::optional<ManagementValue> value = instance.Property(name);
  const auto* typed = value ? std::get_if<Value>(&*value) : nullptr;
  return typed != nullptr ? std::optional<Value>(*typed) : std::nullopt;
}

struct Keeper {
  const ManagementInstance& instance;

  bool operator()(std::monostate /*all*/) const { return true; }

  bool operator()(const TextStartsWith& filter) const {
    const std::optional<std::u16string> text = Read<std::u16string>(instance, filter.property.name);
    // For the prefix "Fixed", "fixed disk" is kept, while "Fix" is already refused by its length.
    return text && text->size() >= filter.prefix.size() &&
           SameIgnoringAsciiCase(std::u16string_view(*text).substr(0, filter.prefix.size()),
                                 filter.prefix);
  }

  bool operator()(const TextNotEmpty& filter) const {
    const std::optional<std::u16string> text = Read<std::u16string>(instance, filter.property.name);
    return text && !text->empty();
  }

  bool operator()(const UInt32Equals& filter) const {
    const std::optional<std::int32_t> number = Read<std::int32_t>(instance, filter.property.name);
    // Integers arrive signed, so a filter value of 4294967295 matches a stored -1.
    return number && static_cast<std::uint32_t>(*number) == filter.value;
  }
};

}  // namespace

bool Keeps(const RecordFilter& filter, const ManagementInstance& instance) {
  return std::visit(Keeper{instance}, filter);
}

}  // namespace orx
