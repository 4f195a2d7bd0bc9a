// The string table generated from the resource script at build time.
#ifndef ORX_PLATFORM_LINUX_SERVICES_STRING_TABLE_DATA_H
#define ORX_PLATFORM_LINUX_SERVICES_STRING_TABLE_DATA_H

#include <cstddef>
#include <string_view>

namespace orx::platform::linux_impl {

struct StringTableEntry {
  int id;
  std::u16string_view text;
};

extern const StringTableEntry kStringTableEntries[];
extern const std::size_t kStringTableEntryCount;

}  // namespace orx::platform::linux_impl

#endif  // ORX_PLATFORM_LINUX_SERVICES_STRING_TABLE_DATA_H
