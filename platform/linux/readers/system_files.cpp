/*
 * Places absolute system paths below a root folder and reads what lies there, reporting failure
 * through empty results instead of exceptions for file errors. ReadFileText does the actual
 * reading; ReadAttribute trims its result, and ReadNumber parses that trimmed text. The functions
 * share no state, so they can be called in any order.
 */
#include "platform/linux/readers/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <system_error>

namespace orx::linux_impl {

// The leading slashes must go, because joining an absolute path would replace the root: "/fixture"
// and "/sys/block" give "/fixture/sys/block".
std::filesystem::path Below(const std::filesystem::path& root, std::string_view absolute) {
  while (!absolute.empty() && absolute.front() == '/') {
    absolute.remove_prefix(1);
  }
  return root / std::filesystem::path(absolute);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::size_t limit) {
  // Non-blocking, so that a FIFO where a file was expected cannot hold the scan.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return std::nullopt;
  }
  std::string text;
  struct stat info {};
  // Regular files tell their size; procfs and sysfs files report 0 or a page.
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    // Only saves reallocations; the loop below decides how much is read.
    text.reserve(std::min(limit, static_cast<std::size_t>(info.st_size)));
  }
  std::array<char, 16384> chunk{};
  bool failed = false;
  while (text.size() < limit) {
    const std::size_t wanted = std::min(chunk.size(), limit - text.size());
    const ssize_t got = read(fd, chunk.data(), wanted);
    if (got < 0) {
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (errno == EINTR) {
        continue;
      }
      failed = true;
      break;
    }
    if (got == 0) {
      break;
    }
    text.append(chunk.data(), static_cast<std::size_t>(got));
  }
  close(fd);
  // After a read error the part already read is dropped, so callers do not take it for the whole
  // file.
  if (failed) {
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> ReadAttribute(const std::filesystem::path& path) {
  auto text = ReadFileText(path, std::size_t{64} * 1024U);
  if (!text) {
    return std::nullopt;
  }
  const std::string_view trimmed = Trim(*text);
  return std::string(trimmed);
}

std::optional<std::uint64_t> ReadNumber(const std::filesystem::path& path) {
  const auto text = ReadAttribute(path);
  return text ? ParseDecimal(*text) : std::nullopt;
}

std::vector<std::string> ListFolder(const std::filesystem::path& path) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(path, error);
  const std::filesystem::directory_iterator end;
  while (!error && it != end) {
    names.push_back(it->path().filename().string());
    it.increment(error);
  }
  // Directory order is unspecified; sorting makes the readers' results repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace orx::linux_impl
