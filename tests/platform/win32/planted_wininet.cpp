// A WININET.dll such as a web page could drop into a Downloads folder beside the
// program: loaded into a process, it leaves a marker file beside itself. It exports the
// WinINet functions the program uses, failing each, so that a program that imports them
// would load it and start (tests/platform/win32/dll-planting.sh).
#include <windows.h>

#include <string>

namespace {

void LeaveMarker(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"planted-dll-was-loaded.txt";
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, "loaded\r\n", 8, &written, nullptr);
    CloseHandle(file);
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    LeaveMarker(module);
  }
  return TRUE;
}

// Each fails. On x64 every argument travels in registers or on the caller's stack, so a
// function without parameters answers any call; 0 is NULL, FALSE and a failure alike.
extern "C" __declspec(dllexport) void* InternetOpenW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* InternetConnectW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* HttpOpenRequestW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* HttpSendRequestW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* HttpQueryInfoW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* InternetReadFile() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* InternetSetOptionW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* InternetCrackUrlW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* InternetCombineUrlW() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* InternetErrorDlg() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
extern "C" __declspec(dllexport) void* InternetCloseHandle() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}
