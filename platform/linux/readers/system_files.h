// Reading the kernel's and the distribution's files below a chosen root folder, so the
// same readers serve the running machine ("/") and the fixture trees of the tests. Every
// read tolerates a missing or unreadable file: it gives nothing, and the caller its
// default.
#ifndef ORX_PLATFORM_LINUX_READERS_SYSTEM_FILES_H
#define ORX_PLATFORM_LINUX_READERS_SYSTEM_FILES_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orx::linux_impl {

// `absolute` (such as "/sys/block") placed below `root`.
[[nodiscard]] std::filesystem::path Below(const std::filesystem::path& root,
                                          std::string_view absolute);

// The whole file, cut after `limit` bytes. Nothing when it cannot be opened or read.
// Files of /proc and /sys report no size, so the read goes on until the end of file.
[[nodiscard]] std::optional<std::string> ReadFileText(const std::filesystem::path& path,
                                                      std::size_t limit = 1U << 20U);

// A sysfs attribute: its text without the trailing line break and blanks.
[[nodiscard]] std::optional<std::string> ReadAttribute(const std::filesystem::path& path);

// An attribute read as a decimal number; nothing when absent or not a number.
[[nodiscard]] std::optional<std::uint64_t> ReadNumber(const std::filesystem::path& path);

// Names in a folder, sorted; empty when the folder cannot be listed.
[[nodiscard]] std::vector<std::string> ListFolder(const std::filesystem::path& path);

[[nodiscard]] bool IsFolder(const std::filesystem::path& path);
[[nodiscard]] bool Exists(const std::filesystem::path& path);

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

#endif  // ORX_PLATFORM_LINUX_READERS_SYSTEM_FILES_H
