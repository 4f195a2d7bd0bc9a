// The numbered outcomes of every stage. Codes are shown to the user as decimal numbers
// and map to messages, so their values are fixed.
#ifndef ORX_BASE_RESULT_CODES_H
#define ORX_BASE_RESULT_CODES_H

#include <cstdint>

namespace orx {

using ResultCode = std::int32_t;

namespace result {

// The numbers have gaps, such as 6, 8 and 19, so a code cannot index a dense table, and closing a
// gap would change the number a user sees.
inline constexpr ResultCode kSuccess = 0;
inline constexpr ResultCode kComStartFailed = 1;
inline constexpr ResultCode kLocatorFailed = 2;
inline constexpr ResultCode kNamespaceFailed = 3;
inline constexpr ResultCode kManagementAccessFailed = 4;  // mapped, never produced
inline constexpr ResultCode kMbrUnreadable = 5;
inline constexpr ResultCode kUninstallKeyUnreadable = 7;
inline constexpr ResultCode kNo64BitView = 10;
inline constexpr ResultCode kLegacyBootSeen = 14;
inline constexpr ResultCode kUefiBootSeen = 15;
inline constexpr ResultCode kReportPathFailed = 17;

// From here to the volume codes each group starts with its pass code and has its failures from two
// above it: 18 then 20, 23 then 25. A code other than zero is therefore not in itself a failure.
inline constexpr ResultCode kOsPass = 18;
inline constexpr ResultCode kOsBuildOutOfRange = 20;
inline constexpr ResultCode kOsArchitectureUnknown = 21;
inline constexpr ResultCode kOsLanguageUnsupported = 22;

inline constexpr ResultCode kBiosPass = 23;
inline constexpr ResultCode kBiosVendorListed = 25;
inline constexpr ResultCode kBiosSerialListed = 26;

inline constexpr ResultCode kSystemPass = 27;
inline constexpr ResultCode kSystemMemoryTooSmall = 29;

inline constexpr ResultCode kCpuPass = 30;
inline constexpr ResultCode kCpuMips = 32;
inline constexpr ResultCode kCpuAlpha = 33;
inline constexpr ResultCode kCpuPowerPc = 34;
inline constexpr ResultCode kCpuArm = 35;

inline constexpr ResultCode kKeyboardPass = 36;
inline constexpr ResultCode kKeyboardLayoutUnsupported = 38;  // mapped, never produced

// The failures 41 to 45 fill the run up to kVolumePass at 46, so a further disk code needs a
// number from elsewhere.
inline constexpr ResultCode kHardDiskPass = 39;
inline constexpr ResultCode kDiskModelListed = 41;
inline constexpr ResultCode kDiskTooSmall = 42;
inline constexpr ResultCode kDiskStatusNotOk = 43;
inline constexpr ResultCode kNonMicrosoftMbr = 44;
inline constexpr ResultCode kBootPartitionUnreadable = 45;  // mapped, never produced

inline constexpr ResultCode kVolumePass = 46;
inline constexpr ResultCode kFileSystemUnsupported = 48;
inline constexpr ResultCode kFreeSpaceTooSmall = 49;
inline constexpr ResultCode kBitLockerOn = 50;

// The RAM stage has a pass code and no failure of its own; hotfixes (53, 55) and software (56, 58)
// keep the step of two.
inline constexpr ResultCode kRamPass = 51;
inline constexpr ResultCode kHotfixPass = 53;
inline constexpr ResultCode kHotfixListed = 55;
inline constexpr ResultCode kSoftwarePass = 56;
inline constexpr ResultCode kThirdPartyEncryption = 58;
// A scan that passes as a whole ends with 59 and not with kSuccess; the soak program compares each
// scan's outcome with this value.
inline constexpr ResultCode kAllChecksPassed = 59;
inline constexpr ResultCode kConfigUnavailable = 61;
inline constexpr ResultCode kEncryptionNamespaceMissing = 65;
inline constexpr ResultCode kStopped = 66;
inline constexpr ResultCode kClientAlreadyInstalled = 67;
inline constexpr ResultCode kTooManyBadSectors = 68;

}  // namespace result
}  // namespace orx

#endif  // ORX_BASE_RESULT_CODES_H
