/*
 * Three stateless Windows services: one looks up a text in the executable's string resources, one
 * compares the reported system version with a minimum, and one blocks the calling thread.
 */
#include <windows.h>

#include "platform/win32/wide_string.h"
#include "platform/win32/win32_services.h"

namespace orx {

std::u16string ResourceStringTable::Load(int id) const {
  // With a zero length LoadStringW hands out a pointer into the resource itself, so no
  // text is cut at a buffer's end.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                 reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr) {
    return {};
  }
  // String table entries normally have no terminating null, so the length must travel with the
  // pointer.
  return FromWide(std::wstring_view(text, static_cast<std::size_t>(length)));
}

bool Win32VersionTest::IsAtLeast(int major, int minor, int service_pack_major) const {
  OSVERSIONINFOEXW wanted{};
  wanted.dwOSVersionInfoSize = sizeof wanted;
  wanted.dwMajorVersion = static_cast<DWORD>(major);
  wanted.dwMinorVersion = static_cast<DWORD>(minor);
  wanted.wServicePackMajor = static_cast<WORD>(service_pack_major);
  DWORDLONG conditions = 0;
  // The parts are weighed together, major first: when 6.1 with service pack 1 is wanted, a system
  // reporting 10.0 without one passes, although its minor number and service pack are lower.
  conditions = VerSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                            conditions) != 0;
}

void Win32Pauser::Pause(std::chrono::milliseconds duration) {
  Sleep(static_cast<DWORD>(duration.count()));
}

}  // namespace orx
