/*
 * Forwards WinINet calls to function pointers looked up in wininet.dll at run time. Each exported
 * wrapper hands its arguments to Call, which asks Loaded for the shared table and either calls
 * through it or reports failure. Loaded builds that table on the first call from whichever wrapper
 * comes first, so callers need no set-up step. The table is complete or absent and does not change
 * afterwards, so wrappers may read it from several threads without a lock.
 */
#include "platform/win32/wininet_library.h"

#include <array>
#include <cstring>
#include <string>

namespace orx::wininet {
namespace {

// The pointer types come from the declarations in wininet.h, so they cannot drift from the real
// signatures. decltype does not evaluate its operand and so creates no import of the DLL. The
// leading :: is needed because this namespace declares functions of the same names.
struct Functions {
  decltype(&::InternetOpenW) open = nullptr;
  decltype(&::InternetConnectW) connect = nullptr;
  decltype(&::HttpOpenRequestW) open_request = nullptr;
  decltype(&::HttpSendRequestW) send_request = nullptr;
  decltype(&::HttpQueryInfoW) query_info = nullptr;
  decltype(&::InternetReadFile) read_file = nullptr;
  decltype(&::InternetSetOptionW) set_option = nullptr;
  decltype(&::InternetCrackUrlW) crack_url = nullptr;
  decltype(&::InternetCombineUrlW) combine_url = nullptr;
  decltype(&::InternetErrorDlg) error_dialog = nullptr;
  decltype(&::InternetCloseHandle) close_handle = nullptr;
};

// Writes the export's address into the given field and tells whether it exists; a missing export
// leaves the field null.
template <typename Pointer>
bool Find(HMODULE module, const char* name, Pointer& function) {
  const FARPROC found = GetProcAddress(module, name);
  static_assert(sizeof(function) == sizeof(found));
  // FARPROC and the field are unrelated function pointer types, so the address is copied as bytes;
  // the assertion above guarantees that both have the same size.
  std::memcpy(&function, &found, sizeof(function));
  return found != nullptr;
}

// Loaded once and kept for the life of the process, as WinINet keeps its own state.
const Functions* Loaded() {
  // The static is initialised once, and threads arriving meanwhile wait for it. A null result is
  // kept too, so a failed load is not tried again in this process.
  static const Functions* const functions = []() -> const Functions* {
    HMODULE module = LoadLibraryExW(L"wininet.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) {
      // Windows 7 without its 2011 loader update knows no search flags: the full path,
      // with WinINet's own DLLs looked for beside it in System32 first.
      std::array<wchar_t, MAX_PATH> system{};
      const UINT length = GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size()));
      // On success the length excludes the terminator; when the buffer is too small it is the size
      // needed, and 0 means failure. "C:\Windows\System32" gives 19, below 260, and the path built
      // from it has 31 characters.
      if (length > 0 && length < system.size()) {
        const std::wstring path = std::wstring(system.data(), length) + L"\\wininet.dll";
        module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
      }
    }
    if (module == nullptr) {
      return nullptr;
    }
    auto* found = new Functions;
    // The chain stops at the first missing export, and the partly filled table is then dropped, so
    // Call never meets a null entry.
    const bool complete = Find(module, "InternetOpenW", found->open) &&
                          Find(module, "InternetConnectW", found->connect) &&
                          Find(module, "HttpOpenRequestW", found->open_request) &&
                          Find(module, "HttpSendRequestW", found->send_request) &&
                          Find(module, "HttpQueryInfoW", found->query_info) &&
                          Find(module, "InternetReadFile", found->read_file) &&
                          Find(module, "InternetSetOptionW", found->set_option) &&
                          Find(module, "InternetCrackUrlW", found->crack_url) &&
                          Find(module, "InternetCombineUrlW", found->combine_url) &&
                          Find(module, "InternetErrorDlg", found->error_dialog) &&
                          Find(module, "InternetCloseHandle", found->close_handle);
    if (!complete) {
      delete found;
      return nullptr;
    }
    return found;
  }();
  return functions;
}

// The failure value also fixes the return type, which is why wrappers pass HINTERNET{} and not
// nullptr.
template <typename Pointer, typename Result, typename... Arguments>
Result Call(Pointer Functions::*function, Result failure, Arguments... arguments) {
  const Functions* functions = Loaded();
  if (functions == nullptr) {
    // Set on every failing call, not just at the first load, because the caller reads
    // GetLastError() after each one. On the normal path nothing runs after the WinINet function
    // that could overwrite its own code.
    SetLastError(ERROR_MOD_NOT_FOUND);
    return failure;
  }
  return (functions->*function)(arguments...);
}

}  // namespace

HINTERNET InternetOpenW(LPCWSTR agent, DWORD access_type, LPCWSTR proxy, LPCWSTR proxy_bypass,
                        DWORD flags) {
  return Call(&Functions::open, HINTERNET{}, agent, access_type, proxy, proxy_bypass, flags);
}

HINTERNET InternetConnectW(HINTERNET session, LPCWSTR server, INTERNET_PORT port, LPCWSTR user,
                           LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context) {
  return Call(&Functions::connect, HINTERNET{}, session, server, port, user, password, service,
              flags, context);
}

HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR object, LPCWSTR version,
                           LPCWSTR referrer, LPCWSTR* accept_types, DWORD flags,
                           DWORD_PTR context) {
  return Call(&Functions::open_request, HINTERNET{}, connection, verb, object, version, referrer,
              accept_types, flags, context);
}

BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headers_length, LPVOID optional,
                      DWORD optional_length) {
  return Call(&Functions::send_request, BOOL{FALSE}, request, headers, headers_length, optional,
              optional_length);
}

BOOL HttpQueryInfoW(HINTERNET request, DWORD info_level, LPVOID buffer, LPDWORD buffer_length,
                    LPDWORD index) {
  return Call(&Functions::query_info, BOOL{FALSE}, request, info_level, buffer, buffer_length,
              index);
}

// If WinINet is not loaded, bytes_read is left untouched, so the count means something only after
// a TRUE result.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read) {
  return Call(&Functions::read_file, BOOL{FALSE}, file, buffer, bytes_to_read, bytes_read);
}

BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD buffer_length) {
  return Call(&Functions::set_option, BOOL{FALSE}, handle, option, buffer, buffer_length);
}

BOOL InternetCrackUrlW(LPCWSTR url, DWORD url_length, DWORD flags, LPURL_COMPONENTSW components) {
  return Call(&Functions::crack_url, BOOL{FALSE}, url, url_length, flags, components);
}

BOOL InternetCombineUrlW(LPCWSTR base, LPCWSTR relative, LPWSTR buffer, LPDWORD buffer_length,
                         DWORD flags) {
  return Call(&Functions::combine_url, BOOL{FALSE}, base, relative, buffer, buffer_length, flags);
}

// This function returns an error code, not a BOOL, so the failure value is the code itself; a zero
// here would read as ERROR_SUCCESS.
DWORD InternetErrorDlg(HWND window, HINTERNET request, DWORD error, DWORD flags, LPVOID* data) {
  return Call(&Functions::error_dialog, DWORD{ERROR_MOD_NOT_FOUND}, window, request, error, flags,
              data);
}

BOOL InternetCloseHandle(HINTERNET handle) {
  return Call(&Functions::close_handle, BOOL{FALSE}, handle);
}

}  // namespace orx::wininet
