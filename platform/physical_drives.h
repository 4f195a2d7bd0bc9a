// Raw access to fixed drives: the drive letters (or mount points) that the system
// reports, sector 0 of a disk, and the disk driver's SMART pass-through.
#ifndef ORX_PLATFORM_PHYSICAL_DRIVES_H
#define ORX_PLATFORM_PHYSICAL_DRIVES_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orx {

// The 33-byte command block the SMART pass-through takes (built by portable code).
using SmartCommandBlock = std::array<std::uint8_t, 33>;
using SectorBuffer = std::array<std::uint8_t, 512>;

enum class SectorReadStatus { kAttempted = 0, kOpenFailed = 5, kSeekFailed = 6 };

class SmartDevice {
 public:
  virtual ~SmartDevice() = default;
  // SMART_GET_VERSION; the capabilities byte, or nothing when the request fails.
  virtual std::optional<std::uint32_t> GetVersionCapabilities() = 0;
  // SMART_SEND_DRIVE_COMMAND; true on success.
  virtual bool SendCommand(const SmartCommandBlock& block) = 0;
  // SMART_RCV_DRIVE_DATA; the 512 data bytes after the 16-byte header, or nothing.
  virtual std::optional<SectorBuffer> ReceiveData(const SmartCommandBlock& block) = 0;
};

class PhysicalDriveAccess {
 public:
  virtual ~PhysicalDriveAccess() = default;
  // Bit mask of present drive letters, bit 0 = A; 0 when the system cannot tell.
  [[nodiscard]] virtual std::uint32_t LogicalDriveMask() const = 0;
  // True when the root (such as C:\) is a fixed disk volume.
  [[nodiscard]] virtual bool IsFixedDrive(std::u16string_view root) const = 0;
  // Opens physical drive `number` for SMART commands; nothing when it cannot be opened.
  virtual std::unique_ptr<SmartDevice> OpenSmartDevice(int number) = 0;
  // Reads sector 0 of the device into `destination`, which stays unchanged on failure.
  virtual SectorReadStatus ReadSectorZero(std::u16string_view device_path,
                                          SectorBuffer& destination) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_PHYSICAL_DRIVES_H
