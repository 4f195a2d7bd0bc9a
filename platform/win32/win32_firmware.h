// The firmware variable interface of Windows and the token privilege it needs.
#ifndef ORX_PLATFORM_WIN32_WIN32_FIRMWARE_H
#define ORX_PLATFORM_WIN32_WIN32_FIRMWARE_H

#include "platform/firmware.h"

namespace orx {

class Win32Firmware final : public FirmwareInterface {
 public:
  FirmwareProbeResult ProbeEmptyVariable() override;
  bool EnableFirmwarePrivilege() override;
  std::size_t ReadBootOrder(std::span<std::byte> buffer) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_FIRMWARE_H
