// The texts of the resource script as the build generates them, for the core's tests:
// the words the program shows, without the platform code that embeds or loads them.
#ifndef ORX_TESTS_SUPPORT_RESOURCE_STRING_TABLE_H
#define ORX_TESTS_SUPPORT_RESOURCE_STRING_TABLE_H

#include <algorithm>
#include <span>
#include <string>

#include "platform/string_table.h"
#include "resources/string_table_data.h"

namespace orx::testing {

class ResourceStringTable final : public StringTable {
 public:
  [[nodiscard]] std::u16string Load(int id) const override {
    const std::span<const resources::StringTableEntry> entries(resources::kStringTableEntries,
                                                               resources::kStringTableEntryCount);
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [id](const resources::StringTableEntry& entry) { return entry.id == id; });
    return found == entries.end() ? std::u16string() : std::u16string(found->text);
  }
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_RESOURCE_STRING_TABLE_H
