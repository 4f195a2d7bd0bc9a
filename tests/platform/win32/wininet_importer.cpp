// The control of tests/platform/win32/dll-planting.sh: a program that imports WinINet the
// ordinary way, as orx-precheck.exe used to. Beside the planted WININET.dll, with Wine
// told to prefer a native DLL as Windows would, it loads the planted one: the test's set-up
// can catch an import.
#include <windows.h>
#include <wininet.h>

int wmain() {
  const HINTERNET session =
      InternetOpenW(L"control", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (session != nullptr) {
    InternetCloseHandle(session);
  }
  return 0;
}
