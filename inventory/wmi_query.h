// The one access path to management data: connect to a namespace, walk the records of a
// class that a filter keeps, read typed properties of each record with fixed defaults for
// missing or odd values.
#ifndef ORX_INVENTORY_WMI_QUERY_H
#define ORX_INVENTORY_WMI_QUERY_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "inventory/record_filter.h"
#include "platform/management_records.h"
#include "platform/management_schema.h"

namespace orx {

class WmiRecord {
 public:
  explicit WmiRecord(const ManagementInstance& instance) : instance_(instance) {}

  // Empty text when the property is missing or not text.
  void GetText(std::u16string_view name, std::u16string& field) const;
  [[nodiscard]] bool IsText(std::u16string_view name) const;
  // 0 when missing, null or not an integer.
  [[nodiscard]] std::uint32_t GetUInt32(std::u16string_view name) const;
  [[nodiscard]] std::uint16_t GetUInt16(std::u16string_view name) const;
  // False when missing or null.
  [[nodiscard]] bool GetBool(std::u16string_view name) const;
  // 64-bit values arrive as decimal text. A value that is missing, null, not a number or
  // outside the signed 64-bit range gives 0, the value of an unreadable property.
  [[nodiscard]] std::int64_t GetInt64(std::u16string_view name) const;

  // Reads of a declared property: its kind picks the conversion above.
  void Get(schema::TextProperty property, std::u16string& field) const {
    GetText(property.name, field);
  }
  [[nodiscard]] std::uint16_t Get(schema::UInt16Property property) const {
    return GetUInt16(property.name);
  }
  [[nodiscard]] std::uint32_t Get(schema::UInt32Property property) const {
    return GetUInt32(property.name);
  }
  [[nodiscard]] std::int64_t Get(schema::UInt64Property property) const {
    return GetInt64(property.name);
  }
  [[nodiscard]] bool Get(schema::BoolProperty property) const { return GetBool(property.name); }
  template <schema::ValueKind Kind>
  [[nodiscard]] bool IsText(schema::Property<Kind> property) const {
    return IsText(property.name);
  }

 private:
  const ManagementInstance& instance_;
};

class WmiQuery {
 public:
  explicit WmiQuery(ManagementRecordSource& source) : source_(source) {}

  ConnectStep Connect(std::u16string_view name_space);
  // Hands each record of the class that the filter keeps to `each`, in the source's
  // order. A class that cannot be read yields no records and is no error.
  void Query(std::u16string_view class_name, const RecordFilter& filter,
             const std::function<void(const WmiRecord&)>& each);
  void Close() { session_.reset(); }

 private:
  ManagementRecordSource& source_;
  std::unique_ptr<ManagementSession> session_;
};

// Decimal text to a signed 64-bit value: leading and trailing blanks and a sign allowed,
// nothing else; nothing when it is not such a number or does not fit.
[[nodiscard]] std::optional<std::int64_t> ParseDecimalInt64(std::u16string_view text);

}  // namespace orx

#endif  // ORX_INVENTORY_WMI_QUERY_H
