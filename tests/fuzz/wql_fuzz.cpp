// The WQL subset: parsing a query, then testing its condition against a record whose
// property the rest of the input fills.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "base/wide_text.h"
#include "inventory/wql.h"
#include "platform/linux/parsing/property_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::u16string query = orx::Utf8ToWide(input.ConsumeRandomLengthString());
  const std::optional<orx::WqlQuery> parsed = orx::ParseWql(query);
  const std::u16string value = orx::Utf8ToWide(input.ConsumeRandomLengthString());
  if (parsed && parsed->condition) {
    orx::linux_impl::PropertyRecord record;
    // The property the condition names, as whichever kind the fuzzer picks.
    const std::u16string_view name = parsed->condition->property;
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0:
        record.Text(orx::schema::TextProperty{name}, orx::WideToUtf8(value));
        break;
      case 1:
        record.UInt32(orx::schema::UInt32Property{name}, input.ConsumeIntegral<std::uint32_t>());
        break;
      case 2:
        record.Null(orx::schema::TextProperty{name});
        break;
      default:
        break;  // the property is missing
    }
    (void)orx::SatisfiesCondition(*parsed->condition, record);
  }
  (void)orx::LikeMatches(query, value);
  return 0;
}
