/*
 * Lets Windows compare its own version with the wanted one instead of reading the numbers out.
 */
#include "platform/win32/win32_os_version_query.h"

#include <windows.h>

namespace orx {

bool Win32OsVersionQuery::IsAtLeast(int major, int minor, int service_pack_major) const {
  OSVERSIONINFOEXW wanted{};
  wanted.dwOSVersionInfoSize = sizeof wanted;
  wanted.dwMajorVersion = static_cast<DWORD>(major);
  wanted.dwMinorVersion = static_cast<DWORD>(minor);
  wanted.wServicePackMajor = static_cast<WORD>(service_pack_major);
  // The parts are weighed in order, major first: a wanted 6.1 with service pack 1 is met by 10.0
  // without one.
  DWORDLONG conditions = 0;
  conditions = VerSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
  conditions = VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                            conditions) != 0;
}

}  // namespace orx
