/*
 * Keeps a management record as a list of name and value pairs in the order they were first set.
 * The typed setters convert their argument to one of the value kinds and all end in Set, which
 * replaces a pair or appends one, so a name occurs once whatever its case. Each returns the record
 * itself, so calls can be chained.
 */
#include "platform/linux/parsing/property_record.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "base/wide_text.h"

namespace orx::linux_impl {
std::optional<ManagementValue> PropertyRecord::Property(std::u16string_view name) const {
  for (const auto& [key, value] : values_) {
    if (SameIgnoringAsciiCase(key, name)) {
      return value;
    }
  }
  return std::nullopt;
}

PropertyRecord& PropertyRecord::Set(std::u16string_view name, ManagementValue value) {
  for (auto& [key, existing] : values_) {
    if (SameIgnoringAsciiCase(key, name)) {
      existing = std::move(value);
      return *this;
    }
  }
  values_.emplace_back(std::u16string(name), std::move(value));
  return *this;
}

PropertyRecord& PropertyRecord::Text(schema::TextProperty property, std::string_view utf8) {
  return Set(property.name, Utf8ToWide(utf8));
}

PropertyRecord& PropertyRecord::TextOrNull(schema::TextProperty property,
                                           const std::optional<std::string>& utf8) {
  return utf8 ? Text(property, *utf8) : Null(property);
}

// Values above 2147483647 turn negative: 4294967295 is stored as -1, and a consumer has to cast
// back to uint32 to get the number.
PropertyRecord& PropertyRecord::UInt32(schema::UInt32Property property, std::uint32_t value) {
  return Set(property.name, static_cast<std::int32_t>(value));
}

PropertyRecord& PropertyRecord::UInt16(schema::UInt16Property property, std::uint16_t value) {
  return Set(property.name, static_cast<std::int32_t>(value));
}

PropertyRecord& PropertyRecord::UInt64(schema::UInt64Property property, std::uint64_t value) {
  std::u16string digits;
  // The body runs at least once, so 0 gives "0" and not an empty text. Digits come out lowest
  // first and go in front: 120 grows as "0", "20", "120".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return Set(property.name, std::move(digits));
}

PropertyRecord& PropertyRecord::UInt64OrNull(schema::UInt64Property property,
                                             std::optional<std::uint64_t> value) {
  return value ? UInt64(property, *value) : Null(property);
}

PropertyRecord& PropertyRecord::Bool(schema::BoolProperty property, bool value) {
  return Set(property.name, value);
}

std::string DescribeValue(const std::optional<ManagementValue>& value) {
  if (!value) {
    return "(missing)";
  }
  if (std::holds_alternative<NullValue>(*value)) {
    return "(null)";
  }
  if (const auto* text = std::get_if<std::u16string>(&*value)) {
    return '"' + WideToUtf8(*text) + '"';
  }
  if (const auto* number = std::get_if<std::int32_t>(&*value)) {
    return std::to_string(*number);
  }
  // std::get throws for a kind other than bool, so a new alternative in ManagementValue needs its
  // own branch above this line.
  return std::get<bool>(*value) ? "true" : "false";
}

}  // namespace orx::linux_impl
