// One management record built by a Linux reader: named properties with the value kinds
// that the Windows management service would deliver for them.
#ifndef ORX_PLATFORM_LINUX_PARSING_PROPERTY_RECORD_H
#define ORX_PLATFORM_LINUX_PARSING_PROPERTY_RECORD_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/management_records.h"
#include "platform/management_schema.h"

namespace orx::linux_impl {

class PropertyRecord final : public ManagementInstance {
 public:
  // Property names are matched without regard to ASCII case, as WMI matches them.
  [[nodiscard]] std::optional<ManagementValue> Property(std::u16string_view name) const override;

  // Each setter takes a property of the declared schema, so a reader can only deliver a
  // property as the kind the inventory reads it as.
  // Text read from the system (UTF-8; malformed bytes become U+FFFD).
  PropertyRecord& Text(schema::TextProperty property, std::string_view utf8);
  // Text, or null when the reader found nothing.
  PropertyRecord& TextOrNull(schema::TextProperty property, const std::optional<std::string>& utf8);
  // CIM uint32, sint32 and uint16 all travel as a 32-bit signed integer.
  PropertyRecord& UInt32(schema::UInt32Property property, std::uint32_t value);
  PropertyRecord& UInt16(schema::UInt16Property property, std::uint16_t value);
  // CIM uint64 travels as decimal text.
  PropertyRecord& UInt64(schema::UInt64Property property, std::uint64_t value);
  PropertyRecord& UInt64OrNull(schema::UInt64Property property, std::optional<std::uint64_t> value);
  PropertyRecord& Bool(schema::BoolProperty property, bool value);
  template <schema::ValueKind Kind>
  PropertyRecord& Null(schema::Property<Kind> property) {
    return Set(property.name, NullValue{});
  }

  [[nodiscard]] std::size_t size() const { return values_.size(); }

 private:
  PropertyRecord& Set(std::u16string_view name, ManagementValue value);
  std::vector<std::pair<std::u16string, ManagementValue>> values_;
};

// A value as people read it in listings and test expectations: text in quotes, numbers
// and booleans bare, "(null)" and "(missing)", so the value kind is always visible.
[[nodiscard]] std::string DescribeValue(const std::optional<ManagementValue>& value);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_PROPERTY_RECORD_H
