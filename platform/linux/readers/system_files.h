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

// The text forms of these files; every reader needs them beside the reading.
#include "platform/linux/parsing/system_text.h"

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

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_SYSTEM_FILES_H
