/*
 * Finds a text by binary search over the compiled-in table; an unknown id gives an empty string.
 */
#include "platform/linux/services/built_in_string_table.h"

#include <algorithm>

#include "resources/string_table_data.h"

namespace orx {

std::u16string BuiltInStringTable::Load(int id) const {
  using resources::kStringTableEntries;
  using resources::kStringTableEntryCount;
  using resources::StringTableEntry;
  const StringTableEntry* begin = kStringTableEntries;
  const StringTableEntry* end = kStringTableEntries + kStringTableEntryCount;
  // The entries must stand in ascending id order, or ids that are present can be missed.
  const StringTableEntry* found = std::lower_bound(
      begin, end, id, [](const StringTableEntry& entry, int wanted) { return entry.id < wanted; });
  // With ids 10 and 20, a search for 15 stops at 20, hence the equality test.
  if (found == end || found->id != id) {
    return {};
  }
  return std::u16string(found->text);
}

}  // namespace orx
