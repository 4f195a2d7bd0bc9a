/*
 * Answers questions about the running process and its host, and copies, removes and probes files,
 * through Linux calls and the standard file library. The methods keep no state between calls and
 * report a system error as an empty optional or false.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <system_error>

#include "platform/linux/linux_services.h"
#include "report/wide_text.h"

namespace orx {

std::optional<std::filesystem::path> LinuxKernelServices::ExecutablePath() const {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) {
    return std::nullopt;
  }
  return path;
}

std::optional<std::u16string> LinuxKernelServices::ComputerName() const {
  std::array<char, HOST_NAME_MAX + 1> name{};
  // The last byte is withheld from gethostname and stays zero, so the name is terminated even if
  // it was cut.
  if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') {
    return std::nullopt;
  }
  std::string_view host(name.data());
  // The short name, as the other machines of a Windows network would know it.
  host = host.substr(0, host.find('.'));
  return Utf8ToWide(host);
}

std::optional<std::filesystem::path> LinuxKernelServices::SystemFolder() const {
  return std::filesystem::path("/usr/bin");
}

bool LinuxKernelServices::FileIsReadable(const std::filesystem::path& path) const {
  // O_NONBLOCK keeps a FIFO without a writer from stalling the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  // A directory also opens read-only, so the type is checked too, on the descriptor in case the
  // path changes meanwhile.
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return regular;
}

bool LinuxKernelServices::CopyFileReplacing(const std::filesystem::path& from,
                                            const std::filesystem::path& to) {
  std::error_code error;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                    error) &&
         !error;
}

bool LinuxKernelServices::RemoveFile(const std::filesystem::path& path) {
  return unlink(path.c_str()) == 0;
}

}  // namespace orx
