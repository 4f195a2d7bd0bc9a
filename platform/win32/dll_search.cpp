#include "platform/win32/dll_search.h"

#include <windows.h>

#include <cstring>

namespace orx {

void LoadDllsFromSystem32Only() {
  // Windows 7 has the call only with its 2011 loader update, so it is looked up.
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const FARPROC found =
      kernel == nullptr ? nullptr : GetProcAddress(kernel, "SetDefaultDllDirectories");
  SetDefaultDllDirectoriesFunction set_default = nullptr;
  static_assert(sizeof(set_default) == sizeof(found));
  std::memcpy(&set_default, &found, sizeof(set_default));
  if (set_default == nullptr || set_default(LOAD_LIBRARY_SEARCH_SYSTEM32) == 0) {
    // Without it, at least the current folder leaves the search; the program's folder
    // stays, which is why nothing outside the KnownDLLs is loaded by name alone.
    SetDllDirectoryW(L"");
  }
}

}  // namespace orx
