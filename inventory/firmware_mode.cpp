/*
 * Decides once per process whether the machine booted through UEFI by probing a firmware variable,
 * then repeats the stored answer. One mutex covers the whole probe, so concurrent callers wait for
 * it and get the same result.
 */
#include "inventory/firmware_mode.h"

#include <array>
#include <cstddef>

namespace orx {
// Runs with mutex_ already held by the caller. Only success is remembered.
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
  switch (firmware_.ProbeEmptyVariable()) {
    case FirmwareProbe::kNoFirmwareVariables:
    case FirmwareProbe::kValueRead:
    case FirmwareProbe::kOtherFailure:
      return false;
    case FirmwareProbe::kVariablesPresent:
      uefi_ = true;
      return true;
    case FirmwareProbe::kPrivilegeNeeded: {
      if (!EnableFirmwarePrivilege()) {
        return false;
      }
      // With the privilege gained, a non-zero result from reading the boot order decides for UEFI.
      std::array<std::byte, 1024> boot_order{};
      if (firmware_.ReadBootOrder(boot_order) != 0) {
        uefi_ = true;
        return true;
      }
      return false;
    }
  }
  return false;
}

}  // namespace orx
