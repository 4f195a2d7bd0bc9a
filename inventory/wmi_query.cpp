/*
 * Connects to a management namespace, walks a class and hands the records that pass the filter to
 * a callback. WmiQuery owns the session between Connect and Close, and WmiRecord turns each
 * property into a plain value, with a default in place of an error.
 */
#include "inventory/wmi_query.h"

#include "base/decimal_text.h"
#include "base/wide_text.h"

namespace orx {

void WmiRecord::GetText(std::u16string_view name, std::u16string& field) const {
  const std::optional<ManagementValue> value = instance_.Property(name);
  const auto* text = value ? std::get_if<std::u16string>(&*value) : nullptr;
  // The field is replaced in either case, so no text from an earlier record stays behind.
  field = text != nullptr ? *text : std::u16string();
}

bool WmiRecord::IsText(std::u16string_view name) const {
  const std::optional<ManagementValue> value = instance_.Property(name);
  return value && std::holds_alternative<std::u16string>(*value);
}

std::uint32_t WmiRecord::GetUInt32(std::u16string_view name) const {
  const std::optional<ManagementValue> value = instance_.Property(name);
  const auto* integer = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  // The bits are kept when the sign is dropped: a stored -1 reads as 4294967295.
  return integer != nullptr ? static_cast<std::uint32_t>(*integer) : 0U;
}

std::uint16_t WmiRecord::GetUInt16(std::u16string_view name) const {
  // Only the low 16 bits count, so 65537 reads as 1.
  return static_cast<std::uint16_t>(GetUInt32(name) & 0xFFFFU);
}

bool WmiRecord::GetBool(std::u16string_view name) const {
  const std::optional<ManagementValue> value = instance_.Property(name);
  if (!value) {
    return false;
  }
  if (const auto* flag = std::get_if<bool>(&*value)) {
    return *flag;
  }
  // An integer also serves as a flag, judged by its low 16 bits: 1 is true, 65536 is false.
  const auto* integer = std::get_if<std::int32_t>(&*value);
  return integer != nullptr && (static_cast<std::uint32_t>(*integer) & 0xFFFFU) != 0;
}

std::int64_t WmiRecord::GetInt64(std::u16string_view name) const {
  const std::optional<ManagementValue> value = instance_.Property(name);
  if (!value) {
    return 0;
  }
  if (const auto* text = std::get_if<std::u16string>(&*value)) {
    return ParseDecimalInt64(*text).value_or(0);
  }
  if (const auto* integer = std::get_if<std::int32_t>(&*value)) {
    return *integer;
  }
  if (const auto* flag = std::get_if<bool>(&*value)) {
    return *flag ? -1 : 0;  // a true VARIANT_BOOL converts to -1
  }
  return 0;
}

std::optional<std::int64_t> ParseDecimalInt64(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string_view::npos) {
    return std::nullopt;
  }
  const std::size_t last = text.find_last_not_of(u" \t");
  // For " +42 " first is 1 and last is 3, which cuts out "+42"; the plus is then removed and "42"
  // is parsed.
  std::u16string_view number = text.substr(first, last - first + 1);
  if (number.starts_with(u'+')) {
    number.remove_prefix(1);
  }
  return WholeSignedDecimal(number);
}

ConnectStep WmiQuery::Connect(std::u16string_view name_space) {
  ConnectStep step = ConnectStep::kConnected;
  session_ = source_.Connect(name_space, step);
  // A source may return no session and yet leave the step at kConnected. This check and the next
  // keep one rule: session_ is set exactly when kConnected is returned.
  if (!session_ && step == ConnectStep::kConnected) {
    step = ConnectStep::kNamespaceFailed;
  }
  if (step != ConnectStep::kConnected) {
    session_.reset();
  }
  return step;
}

void WmiQuery::Query(std::u16string_view class_name, const RecordFilter& filter,
                     const std::function<void(const WmiRecord&)>& each) {
  if (!session_) {
    return;
  }
  session_->EnumerateClass(class_name, [&](const ManagementInstance& instance) {
    if (Keeps(filter, instance)) {
      // The record only refers to the instance, so the callback must copy what it wants to keep.
      each(WmiRecord(instance));
    }
  });
}

}  // namespace orx
