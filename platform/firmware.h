// Firmware variable interface, for telling a UEFI boot from a legacy BIOS boot.
#ifndef ORX_PLATFORM_FIRMWARE_H
#define ORX_PLATFORM_FIRMWARE_H

#include <cstddef>
#include <cstdint>
#include <span>

namespace orx {

struct FirmwareProbeResult {
  std::size_t length = 0;        // length of the value read; 0 when the read failed
  std::uint32_t error_code = 0;  // the system's error code when the read failed
};

class FirmwareInterface {
 public:
  virtual ~FirmwareInterface() = default;
  // Reads the variable with the empty name in the all-zero namespace, without a buffer.
  // A system without firmware variables fails with code 1; a UEFI system with 998, or
  // with 1314 when the privilege is not yet enabled.
  virtual FirmwareProbeResult ProbeEmptyVariable() = 0;
  // Enables the privilege needed to read firmware variables; false when not held.
  virtual bool EnableFirmwarePrivilege() = 0;
  // Reads the global variable "BootOrder" into `buffer`; returns the length read.
  virtual std::size_t ReadBootOrder(std::span<std::byte> buffer) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_FIRMWARE_H
