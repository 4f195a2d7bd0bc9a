// Firmware variable interface, for telling a UEFI boot from a legacy BIOS boot.
#ifndef ORX_PLATFORM_FIRMWARE_H
#define ORX_PLATFORM_FIRMWARE_H

#include <cstddef>
#include <span>

namespace orx {

// What reading the variable with the empty name says about the firmware. The read never
// finds a value; how it fails tells the boot mode.
enum class FirmwareProbe {
  kNoFirmwareVariables,  // the system offers none: a legacy BIOS boot
  kVariablesPresent,     // the variables are there: a UEFI boot
  kPrivilegeNeeded,      // the system tells only once the firmware privilege is enabled
  kValueRead,            // a value came back, which no firmware gives for that name
  kOtherFailure,
};

class FirmwareInterface {
 public:
  virtual ~FirmwareInterface() = default;
  // Reads the variable with the empty name in the all-zero namespace, without a buffer.
  virtual FirmwareProbe ProbeEmptyVariable() = 0;
  // Enables the privilege needed to read firmware variables; false when not held.
  virtual bool EnableFirmwarePrivilege() = 0;
  // Reads the global variable "BootOrder" into `buffer`; returns the length read.
  virtual std::size_t ReadBootOrder(std::span<std::byte> buffer) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_FIRMWARE_H
