#include "programs/windows/parent_console.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

namespace orx {
namespace {

// The parent console's output code page before this program changed it; 0 while none
// was borrowed. Atomic: Ctrl-C is handled on a thread of its own.
std::atomic<UINT> borrowed_console_code_page{0};

// Ctrl-C and a closing console end the program without passing its exit path; the
// code page is given back on the way, and the usual handling goes on.
BOOL WINAPI LeaveOnInterrupt(DWORD /*event*/) {
  LeaveParentConsole();
  return FALSE;
}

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
  UseUtf8ConsoleOutput();
  if (!output_redirected) {
    (void)std::freopen("CONOUT$", "w", stdout);
  }
  if (!errors_redirected) {
    (void)std::freopen("CONOUT$", "w", stderr);
  }
  return true;
}

void UseUtf8ConsoleOutput() {
  const UINT code_page = GetConsoleOutputCP();
  if (code_page == 0 || SetConsoleOutputCP(CP_UTF8) == 0) {
    return;
  }
  // A second switch keeps the code page found first.
  if (UINT none = 0; borrowed_console_code_page.compare_exchange_strong(none, code_page)) {
    SetConsoleCtrlHandler(&LeaveOnInterrupt, TRUE);
  }
}

void LeaveParentConsole() {
  if (const UINT code_page = borrowed_console_code_page.exchange(0); code_page != 0) {
    SetConsoleOutputCP(code_page);
  }
}

}  // namespace orx
