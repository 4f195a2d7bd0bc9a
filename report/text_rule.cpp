/*
 * Looks a numbered text up in the table and copies its fallback when nothing comes back.
 */
#include "report/text_rule.h"

namespace orx {

std::u16string ResolveText(const StringTable& table, const NumberedText& text) {
  std::u16string loaded = table.Load(text.id);
  if (!loaded.empty()) {
    return loaded;
  }
  return std::u16string(text.fallback);
}

}  // namespace orx
