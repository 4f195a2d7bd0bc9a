// The firmware probe of the Linux machine.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_FIRMWARE_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_FIRMWARE_H

#include <cstddef>
#include <filesystem>
#include <span>

#include "platform/firmware.h"

namespace orx {

// UEFI when the kernel offers the EFI firmware interface; the privilege is not needed.
class LinuxFirmware final : public FirmwareInterface {
 public:
  explicit LinuxFirmware(std::filesystem::path root);
  FirmwareProbe ProbeEmptyVariable() override;
  bool EnableFirmwarePrivilege() override;
  std::size_t ReadBootOrder(std::span<std::byte> buffer) override;

 private:
  std::filesystem::path root_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_FIRMWARE_H
