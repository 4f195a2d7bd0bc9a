// The texts of the executable's own string table resource.
#ifndef ORX_PLATFORM_WIN32_RESOURCE_STRING_TABLE_H
#define ORX_PLATFORM_WIN32_RESOURCE_STRING_TABLE_H

#include <string>

#include "platform/string_table.h"

namespace orx {

class ResourceStringTable final : public StringTable {
 public:
  [[nodiscard]] std::u16string Load(int id) const override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_RESOURCE_STRING_TABLE_H
