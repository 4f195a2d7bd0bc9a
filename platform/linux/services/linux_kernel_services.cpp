#include "platform/linux/services/linux_kernel_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "base/wide_text.h"
#include "platform/linux/services/installed_files.h"

namespace orx {

std::optional<std::filesystem::path> LinuxKernelServices::ExecutablePath() const {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) {
    return std::nullopt;
  }
  return path;
}

std::optional<std::filesystem::path> LinuxKernelServices::InstalledFilesFolder() const {
  // Once per process: the answer cannot change while the program runs, and the first
  // call prepares the folder.
  static const std::optional<std::filesystem::path> folder =
      [this]() -> std::optional<std::filesystem::path> {
    const std::optional<std::filesystem::path> executable = ExecutablePath();
    if (!executable) {
      return std::nullopt;
    }
    const auto default_config = linux_impl::InstalledDefaultConfig(executable->parent_path());
    if (!default_config) {
      return std::nullopt;
    }
    auto state =
        linux_impl::StateFolder(geteuid() == 0, std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (state) {
      linux_impl::PrepareStateFolder(*state, *default_config);
    }
    return state;
  }();
  return folder;
}

std::string LinuxKernelServices::ShortComputerName(std::string_view node_name) {
  // The short name, as the other machines of a Windows network would know it; a node
  // name that starts with a dot has none, and then the whole name stands in.
  const std::string_view short_name = node_name.substr(0, node_name.find('.'));
  return std::string(short_name.empty() ? node_name : short_name);
}

std::optional<std::u16string> LinuxKernelServices::ComputerName() const {
  // uname holds the node name at its full length (64 bytes and more), where a
  // gethostname buffer of HOST_NAME_MAX fails on the longest names.
  utsname system{};
  if (uname(&system) != 0 || system.nodename[0] == '\0') {
    return std::nullopt;
  }
  return Utf8ToWide(ShortComputerName(system.nodename));
}

std::optional<std::filesystem::path> LinuxKernelServices::SystemFolder() const {
  return std::filesystem::path("/usr/bin");
}

bool LinuxKernelServices::FileIsReadable(const std::filesystem::path& path) const {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return regular;
}

bool LinuxKernelServices::RemoveFile(const std::filesystem::path& path) {
  return unlink(path.c_str()) == 0;
}

bool LinuxKernelServices::ForceFileToDisk(const std::filesystem::path& path) {
  // fsync works through any descriptor of the file, so a read-only one does and leaves
  // the writer's stream untouched.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    return false;
  }
  const bool synced = fdatasync(fd) == 0;
  return close(fd) == 0 && synced;
}

bool LinuxKernelServices::ReplaceFileAtomically(const std::filesystem::path& from,
                                                const std::filesystem::path& to) {
  struct stat existing {};
  if (lstat(to.c_str(), &existing) == 0) {
    // A file without any write permission is how an administrator marks it read-only
    // here; rename would ignore that (and root ignores it anyway), so honour it first.
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (S_ISDIR(existing.st_mode) || (existing.st_mode & kAnyWrite) == 0) {
      return false;
    }
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    return false;
  }
  // The new name must survive a crash as well as the data behind it.
  const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : ".";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    // The replacement has happened either way; a folder that cannot be synced does not
    // undo it.
    (void)fsync(fd);
    (void)close(fd);
  }
  return true;
}

}  // namespace orx
