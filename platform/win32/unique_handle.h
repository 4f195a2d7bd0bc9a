// Owners for the handle kinds the Windows services open, so every return path closes.
#ifndef ORX_PLATFORM_WIN32_UNIQUE_HANDLE_H
#define ORX_PLATFORM_WIN32_UNIQUE_HANDLE_H

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orx {

struct KernelHandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, KernelHandleCloser>;

// CreateFileW reports failure as INVALID_HANDLE_VALUE, most other calls as null.
[[nodiscard]] inline UniqueHandle AdoptFileHandle(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct RegistryKeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueRegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyCloser>;

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_UNIQUE_HANDLE_H
