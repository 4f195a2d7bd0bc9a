// Management records from WMI over COM: a locator, a namespace, one WQL query per class.
#ifndef ORX_PLATFORM_WIN32_WMI_MANAGEMENT_RECORDS_H
#define ORX_PLATFORM_WIN32_WMI_MANAGEMENT_RECORDS_H

#include <oaidl.h>

#include "platform/management_records.h"

namespace orx {

class WmiManagementRecords final : public ManagementRecordSource {
 public:
  // Starts COM on the calling thread (multithreaded apartment); the session that comes
  // back belongs to that thread and ends the thread's COM start when it goes.
  std::unique_ptr<ManagementSession> Connect(std::u16string_view name_space,
                                             ConnectStep& step) override;
};

// How a property value delivered by WMI reaches the core: text, a 32-bit integer, a
// boolean or null; 64-bit integers as decimal text, as WMI itself delivers uint64. A kind
// the core has no use for (arrays, objects) reads as missing.
[[nodiscard]] std::optional<ManagementValue> ToManagementValue(const VARIANT& value);

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WMI_MANAGEMENT_RECORDS_H
