// The small text forms of the kernel's and the distribution's files: blanks, lines,
// decimal numbers, shell-style assignments and the kernel's device name order. Text in,
// values out; reading the files is readers/system_files.h.
#ifndef ORX_PLATFORM_LINUX_PARSING_SYSTEM_TEXT_H
#define ORX_PLATFORM_LINUX_PARSING_SYSTEM_TEXT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orx::linux_impl {

[[nodiscard]] std::string_view Trim(std::string_view text);

// The whole text read as an unsigned decimal number (leading and trailing blanks allowed).
[[nodiscard]] std::optional<std::uint64_t> ParseDecimal(std::string_view text);

// The value of `key` in a file of shell-style assignments (os-release, /etc/default/locale,
// vconsole.conf): the last assignment counts, one level of quotes is removed and a
// backslash keeps the next character.
[[nodiscard]] std::optional<std::string> AssignedValue(std::string_view text, std::string_view key);

// Calls `visit` for each line, without its line break.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    visit(line);
    if (end == std::string_view::npos) {
      break;
    }
    text.remove_prefix(end + 1);
  }
}

// Natural order of kernel device names: digit runs compare as numbers, so nvme2n1 comes
// before nvme10n1.
[[nodiscard]] bool DeviceNameLess(std::string_view left, std::string_view right);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_SYSTEM_TEXT_H
