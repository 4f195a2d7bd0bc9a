// WinINet, loaded from the system folder when the first download starts, instead of
// imported by the .exe. WININET.dll is not on Windows' KnownDLLs list, so as an import
// the loader would look for it in the program's folder first: the elevated program,
// started from a Downloads folder where a page dropped a DLL of that name, would run that
// DLL with administrator rights. LoadLibraryExW with LOAD_LIBRARY_SEARCH_SYSTEM32 looks
// in System32 only, for WinINet and for the DLLs it needs. docs/windows.md lists every
// DLL the program uses and how each is found.
//
// The functions have WinINet's own signatures. When WinINet cannot be loaded (or lacks a
// function) each fails as WinINet would, with ERROR_MOD_NOT_FOUND as the last error.
#ifndef ORX_PLATFORM_WIN32_WININET_LIBRARY_H
#define ORX_PLATFORM_WIN32_WININET_LIBRARY_H

#include <windows.h>
#include <wininet.h>

namespace orx::wininet {

HINTERNET InternetOpenW(LPCWSTR agent, DWORD access_type, LPCWSTR proxy, LPCWSTR proxy_bypass,
                        DWORD flags);
HINTERNET InternetConnectW(HINTERNET session, LPCWSTR server, INTERNET_PORT port, LPCWSTR user,
                           LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context);
HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR object, LPCWSTR version,
                           LPCWSTR referrer, LPCWSTR* accept_types, DWORD flags, DWORD_PTR context);
BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headers_length, LPVOID optional,
                      DWORD optional_length);
BOOL HttpQueryInfoW(HINTERNET request, DWORD info_level, LPVOID buffer, LPDWORD buffer_length,
                    LPDWORD index);
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read);
BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD buffer_length);
BOOL InternetCrackUrlW(LPCWSTR url, DWORD url_length, DWORD flags, LPURL_COMPONENTSW components);
BOOL InternetCombineUrlW(LPCWSTR base, LPCWSTR relative, LPWSTR buffer, LPDWORD buffer_length,
                         DWORD flags);
DWORD InternetErrorDlg(HWND window, HINTERNET request, DWORD error, DWORD flags, LPVOID* data);
BOOL InternetCloseHandle(HINTERNET handle);

}  // namespace orx::wininet

#endif  // ORX_PLATFORM_WIN32_WININET_LIBRARY_H
