/*
 * Searches three files in order, LC_ALL before LANG in each; the first value that is not empty
 * wins, and a file with neither passes the search on.
 */
#include "platform/linux/readers/system_locale.h"

#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {

std::string SystemLocaleName(const std::filesystem::path& root) {
  for (const char* file : {"/etc/locale.conf", "/etc/default/locale", "/etc/sysconfig/i18n"}) {
    const auto text = ReadFileText(Below(root, file));
    if (!text) {
      continue;
    }
    for (const char* key : {"LC_ALL", "LANG"}) {
      const auto value = AssignedValue(*text, key);
      if (value && !value->empty()) {
        return *value;
      }
    }
  }
  return "C";
}

}  // namespace orx::linux_impl
