// Source of management records: instances of a named class, each a set of named
// properties. On Windows this is WMI; elsewhere a reader builds the same records from
// the system's own interfaces.
#ifndef ORX_PLATFORM_MANAGEMENT_RECORDS_H
#define ORX_PLATFORM_MANAGEMENT_RECORDS_H

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace orx {

struct NullValue {
  bool operator==(const NullValue&) const = default;
};

// The value kinds that the management service delivers. 64-bit properties arrive as
// decimal text, as WMI delivers them; a missing property is an absent optional.
using ManagementValue = std::variant<NullValue, std::u16string, std::int32_t, bool>;

class ManagementInstance {
 public:
  virtual ~ManagementInstance() = default;
  [[nodiscard]] virtual std::optional<ManagementValue> Property(std::u16string_view name) const = 0;
};

enum class ConnectStep { kConnected, kStartFailed, kLocatorFailed, kNamespaceFailed };

class ManagementSession {
 public:
  virtual ~ManagementSession() = default;
  // Hands every instance of the class (for example u"Win32_BIOS") to `visit`, in the
  // source's order. A class the source does not know, or cannot read, hands over
  // nothing. Which records to keep is the caller's business (inventory/record_filter.h).
  virtual void EnumerateClass(std::u16string_view class_name,
                              const std::function<void(const ManagementInstance&)>& visit) = 0;
};

class ManagementRecordSource {
 public:
  virtual ~ManagementRecordSource() = default;
  // Opens the namespace; `step` tells which step failed when nothing comes back.
  virtual std::unique_ptr<ManagementSession> Connect(std::u16string_view name_space,
                                                     ConnectStep& step) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_MANAGEMENT_RECORDS_H
