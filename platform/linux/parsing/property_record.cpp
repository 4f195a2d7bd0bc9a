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

PropertyRecord& PropertyRecord::Text(std::u16string_view name, std::string_view utf8) {
  return Set(name, Utf8ToWide(utf8));
}

PropertyRecord& PropertyRecord::TextOrNull(std::u16string_view name,
                                           const std::optional<std::string>& utf8) {
  return utf8 ? Text(name, *utf8) : Null(name);
}

PropertyRecord& PropertyRecord::UInt32(std::u16string_view name, std::uint32_t value) {
  return Set(name, static_cast<std::int32_t>(value));
}

PropertyRecord& PropertyRecord::UInt64(std::u16string_view name, std::uint64_t value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return Set(name, std::move(digits));
}

PropertyRecord& PropertyRecord::UInt64OrNull(std::u16string_view name,
                                             std::optional<std::uint64_t> value) {
  return value ? UInt64(name, *value) : Null(name);
}

PropertyRecord& PropertyRecord::Bool(std::u16string_view name, bool value) {
  return Set(name, value);
}

PropertyRecord& PropertyRecord::Null(std::u16string_view name) { return Set(name, NullValue{}); }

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
  return std::get<bool>(*value) ? "true" : "false";
}

}  // namespace orx::linux_impl
