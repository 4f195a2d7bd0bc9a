// The window's texts speak of buttons and of a report "in the current working
// directory"; on a terminal the same moments read in terminal words, and the report is
// named by its full path. The report file itself keeps the window's words.
#ifndef ORX_PLATFORM_CONSOLE_TERMINAL_WORDING_H
#define ORX_PLATFORM_CONSOLE_TERMINAL_WORDING_H

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/string_table.h"

namespace orx {

// `text` with every window phrase (as the string table or its built-in fallback words
// it) replaced by its terminal wording. Without a table only the fallbacks are known.
std::u16string TerminalWording(std::u16string_view text, const StringTable* strings,
                               const std::filesystem::path& report_path);

}  // namespace orx

#endif  // ORX_PLATFORM_CONSOLE_TERMINAL_WORDING_H
