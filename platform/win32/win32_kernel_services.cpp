#include "platform/win32/win32_kernel_services.h"

#include <windows.h>

#include <array>
#include <vector>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_string.h"

namespace orx {
namespace {

// MAX_PATH, the first guess; longer paths (with the long-path prefix) get a larger buffer.
constexpr DWORD kFirstPathBuffer = MAX_PATH;
constexpr DWORD kLongestPath = 32768;

bool IsFolderOrReadOnly(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
}

}  // namespace

std::optional<std::filesystem::path> Win32KernelServices::ExecutablePath() const {
  for (DWORD size = kFirstPathBuffer; size <= kLongestPath; size *= 2) {
    std::vector<wchar_t> buffer(size);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) {
      return std::nullopt;
    }
    // A full buffer means the path was cut; try again with more room.
    if (length < size) {
      return std::filesystem::path(std::wstring(buffer.data(), length));
    }
  }
  return std::nullopt;
}

std::optional<std::u16string> Win32KernelServices::ComputerName() const {
  std::array<wchar_t, MAX_COMPUTERNAME_LENGTH + 1> name{};
  DWORD length = name.size();
  if (GetComputerNameW(name.data(), &length) == 0 || length == 0) {
    return std::nullopt;
  }
  return FromWide(std::wstring_view(name.data(), length));
}

std::optional<std::filesystem::path> Win32KernelServices::SystemFolder() const {
  std::array<wchar_t, MAX_PATH> folder{};
  const UINT length = GetSystemDirectoryW(folder.data(), folder.size());
  if (length == 0 || length >= folder.size()) {
    return std::nullopt;
  }
  return std::filesystem::path(std::wstring(folder.data(), length));
}

bool Win32KernelServices::FileIsReadable(const std::filesystem::path& path) const {
  const UniqueHandle file = AdoptFileHandle(CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileInformationByHandle(file.get(), &information) != 0 &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32KernelServices::RemoveFile(const std::filesystem::path& path) {
  return DeleteFileW(path.c_str()) != 0;
}

bool Win32KernelServices::ForceFileToDisk(const std::filesystem::path& path) {
  // FlushFileBuffers needs write access; the writer's own stream stays untouched.
  const UniqueHandle file =
      AdoptFileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file && FlushFileBuffers(file.get()) != 0;
}

bool Win32KernelServices::ReplaceFileAtomically(const std::filesystem::path& from,
                                                const std::filesystem::path& to) {
  // MoveFileEx would replace a read-only file when the caller may change attributes;
  // the attribute is the administrator's way of pinning the file, so honour it first.
  if (IsFolderOrReadOnly(to)) {
    return false;
  }
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace orx
