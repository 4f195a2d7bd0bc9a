// The string table generated from the resource script at build time: the texts the
// Windows resource compiler embeds, for the builds that have no resource compiler.
#ifndef ORX_RESOURCES_STRING_TABLE_DATA_H
#define ORX_RESOURCES_STRING_TABLE_DATA_H

#include <cstddef>
#include <string_view>

namespace orx::resources {

struct StringTableEntry {
  int id;
  std::u16string_view text;
};

extern const StringTableEntry kStringTableEntries[];
extern const std::size_t kStringTableEntryCount;

}  // namespace orx::resources

#endif  // ORX_RESOURCES_STRING_TABLE_DATA_H
