// The firmware variable interface of Windows and the token privilege it needs.
#ifndef ORX_PLATFORM_WIN32_WIN32_FIRMWARE_H
#define ORX_PLATFORM_WIN32_WIN32_FIRMWARE_H

#include <windows.h>

#include "platform/firmware.h"

namespace orx {

// The boot mode the probe's outcome stands for: a value read, or the error code of the
// failed read.
[[nodiscard]] FirmwareProbe FirmwareProbeFrom(DWORD length, DWORD error);

class Win32Firmware final : public FirmwareInterface {
 public:
  FirmwareProbe ProbeEmptyVariable() override;
  bool EnableFirmwarePrivilege() override;
  std::size_t ReadBootOrder(std::span<std::byte> buffer) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_FIRMWARE_H
