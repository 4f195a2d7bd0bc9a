// The rule by which every numbered on-screen text is chosen.
#ifndef ORX_REPORT_TEXT_RULE_H
#define ORX_REPORT_TEXT_RULE_H

#include <string>

#include "platform/string_table.h"
#include "report/numbered_texts.h"

namespace orx {

// The string table's text when it is not empty, else the built-in fallback.
[[nodiscard]] std::u16string ResolveText(const StringTable& table, const NumberedText& text);

}  // namespace orx

#endif  // ORX_REPORT_TEXT_RULE_H
