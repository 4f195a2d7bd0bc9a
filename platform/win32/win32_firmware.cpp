/*
 * Reads firmware variables through Windows and turns the outcome of one probing read into a boot
 * mode. The probe passes its length and error code to FirmwareProbeFrom at once, before another
 * call can overwrite the error. Windows checks the privilege at the read itself, so it must be
 * enabled before a read that needs it.
 */
#include "platform/win32/win32_firmware.h"

#include <windows.h>

#include "platform/win32/unique_handle.h"

namespace orx {
namespace {

constexpr wchar_t kAllZeroNamespace[] = L"{00000000-0000-0000-0000-000000000000}";
constexpr char kGlobalVariableNamespace[] = "{8BE4DF61-93CA-11D2-AA0D-00E098032B8C}";

}  // namespace

// The length decides first: with length 4 the error is ignored, with length 0 the error picks the
// answer.
FirmwareProbe FirmwareProbeFrom(DWORD length, DWORD error) {
  if (length != 0) {
    return FirmwareProbe::kValueRead;
  }
  switch (error) {
    case ERROR_INVALID_FUNCTION:
      return FirmwareProbe::kNoFirmwareVariables;
    case ERROR_NOACCESS:
      return FirmwareProbe::kVariablesPresent;
    case ERROR_PRIVILEGE_NOT_HELD:
      return FirmwareProbe::kPrivilegeNeeded;
    default:
      return FirmwareProbe::kOtherFailure;
  }
}

FirmwareProbe Win32Firmware::ProbeEmptyVariable() {
  const DWORD length = GetFirmwareEnvironmentVariableW(L"", kAllZeroNamespace, nullptr, 0);
  // A successful call need not reset the thread's last error, so it is fetched only for length 0.
  return FirmwareProbeFrom(length, length == 0 ? GetLastError() : ERROR_SUCCESS);
}

bool Win32Firmware::EnableFirmwarePrivilege() {
  HANDLE opened = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened) == 0) {
    return false;
  }
  const UniqueHandle token(opened);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // The privilege's identifier can differ from one boot to the next, hence the lookup by name.
  if (LookupPrivilegeValueW(nullptr, SE_SYSTEM_ENVIRONMENT_NAME, &privileges.Privileges[0].Luid) ==
      0) {
    return false;
  }
  SetLastError(ERROR_SUCCESS);
  // Success with ERROR_NOT_ALL_ASSIGNED means the account does not hold the privilege.
  return AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr) != 0 &&
         GetLastError() == ERROR_SUCCESS;
}

// Returns the bytes stored; 0 means failure, which includes a buffer too small for the variable.
std::size_t Win32Firmware::ReadBootOrder(std::span<std::byte> buffer) {
  return GetFirmwareEnvironmentVariableA("BootOrder", kGlobalVariableNamespace, buffer.data(),
                                         static_cast<DWORD>(buffer.size()));
}

}  // namespace orx
