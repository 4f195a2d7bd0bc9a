#include "inventory/firmware_mode.h"

#include <array>
#include <cstddef>

namespace orx {
namespace {

constexpr std::uint32_t kErrorInvalidFunction = 1;
constexpr std::uint32_t kErrorNoAccess = 998;
constexpr std::uint32_t kErrorPrivilegeNotHeld = 1314;

}  // namespace

bool FirmwareModeDetector::EnableFirmwarePrivilege() {
  if (privilege_enabled_) {
    return true;
  }
  privilege_enabled_ = firmware_.EnableFirmwarePrivilege();
  return privilege_enabled_;
}

bool FirmwareModeDetector::DetectFirmwareMode() {
  const std::lock_guard lock(mutex_);
  if (determined_) {
    return uefi_;
  }
  // Final before probing: whatever the probe says, even a failure, holds for the process.
  determined_ = true;
  const FirmwareProbeResult probe = firmware_.ProbeEmptyVariable();
  if (probe.length != 0) {
    return false;
  }
  switch (probe.error_code) {
    case kErrorInvalidFunction:
      return false;
    case kErrorNoAccess:
      uefi_ = true;
      return true;
    case kErrorPrivilegeNotHeld: {
      if (!EnableFirmwarePrivilege()) {
        return false;
      }
      std::array<std::byte, 1024> boot_order{};
      if (firmware_.ReadBootOrder(boot_order) != 0) {
        uefi_ = true;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace orx
