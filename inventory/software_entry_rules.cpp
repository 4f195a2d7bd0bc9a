/*
 * Turns one installed item into a software entry, or drops it.
 */
#include "inventory/software_entry_rules.h"

namespace orx {
namespace {

// Empty text counts as readable; 255 characters pass, 256 do not.
bool Readable(const std::optional<std::u16string>& value) {
  return value.has_value() && value->size() <= kSoftwareValueMaxLength;
}

}  // namespace

std::optional<SoftwareEntry> MakeSoftwareEntry(const InstalledItem& item) {
  // rfind from position 0 tests the start only, case included: "KB123" is dropped, "MyKB1" and
  // "kb123" are not.
  if (item.identifier.size() > kSoftwareValueMaxLength || item.identifier.rfind(u"KB", 0) == 0 ||
      !Readable(item.display_name)) {
    return std::nullopt;
  }
  SoftwareEntry entry;
  entry.DisplayName = *item.display_name;
  entry.DisplayVersion = Readable(item.display_version) ? *item.display_version : u"--.--";
  entry.Publisher = Readable(item.publisher) ? *item.publisher : u"Unknown";
  entry.Listed = item.listed;
  return entry;
}

}  // namespace orx
