// The texts of the resource script, compiled into the Linux program.
#ifndef ORX_PLATFORM_LINUX_SERVICES_BUILT_IN_STRING_TABLE_H
#define ORX_PLATFORM_LINUX_SERVICES_BUILT_IN_STRING_TABLE_H

#include <string>

#include "platform/string_table.h"

namespace orx {

class BuiltInStringTable final : public StringTable {
 public:
  [[nodiscard]] std::u16string Load(int id) const override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_BUILT_IN_STRING_TABLE_H
