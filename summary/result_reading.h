// Reading the JSON results that `--json` wrote on many PCs (docs/json-result.md): schema
// versions 1 to 3, fields this program does not know ignored. Whatever a file holds, it
// gives a host or a reason in words; nothing in a file ends the program.
#ifndef ORX_SUMMARY_RESULT_READING_H
#define ORX_SUMMARY_RESULT_READING_H

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "summary/result_summary.h"

namespace orx {

// The schema versions this program reads.
inline constexpr std::int64_t kOldestReadSchema = 1;
inline constexpr std::int64_t kNewestReadSchema = 3;

// A result is a few kilobytes; a file far larger is not one, and is read no further.
inline constexpr std::uintmax_t kLargestResultFile = std::uintmax_t{16} * 1024 * 1024;

// The host of one document, or why the document gives none. `file` names it in the result.
[[nodiscard]] std::variant<HostResult, std::string> ReadResultText(std::string_view text,
                                                                   std::string_view file);

// Reads every input: a file as it is named, a folder's `*.json` files (not its
// subfolders) in the order of their names.
[[nodiscard]] ReadResults ReadResultInputs(std::span<const std::string> inputs);

// Paths as the command line gives them, UTF-8 on every system, and back.
[[nodiscard]] std::filesystem::path PathFromUtf8(std::string_view text);
[[nodiscard]] std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace orx

#endif  // ORX_SUMMARY_RESULT_READING_H
