#include "programs/windows/parent_console.h"

#include <windows.h>

#include <cstdio>

namespace orx {
namespace {

bool LeadsSomewhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool AttachToParentConsole() {
  const bool output_redirected = LeadsSomewhere(STD_OUTPUT_HANDLE);
  const bool errors_redirected = LeadsSomewhere(STD_ERROR_HANDLE);
  if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
    return false;
  }
  // The terminal front end writes UTF-8.
  SetConsoleOutputCP(CP_UTF8);
  if (!output_redirected) {
    (void)std::freopen("CONOUT$", "w", stdout);
  }
  if (!errors_redirected) {
    (void)std::freopen("CONOUT$", "w", stderr);
  }
  return true;
}

}  // namespace orx
