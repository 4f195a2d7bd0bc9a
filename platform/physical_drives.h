// Raw access to fixed drives: the drive letters (or mount points) that the system
// reports, sector 0 of a disk, the disk driver's SMART pass-through and the raw health
// pages of NVMe drives.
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

// The 33-byte command block the SMART pass-through takes (built by portable code): a
// little-endian 32-bit buffer size, the eight ATA task-file registers, the drive number,
// reserved bytes and a one-byte data buffer.
using SmartCommandBlock = std::array<std::uint8_t, 33>;

namespace smart_block {
inline constexpr std::size_t kBufferSize = 0;  // 4 bytes, little-endian
inline constexpr std::size_t kFeatures = 4;
inline constexpr std::size_t kSectorCount = 5;
inline constexpr std::size_t kSectorNumber = 6;  // LBA low
inline constexpr std::size_t kCylinderLow = 7;   // LBA mid
inline constexpr std::size_t kCylinderHigh = 8;  // LBA high
inline constexpr std::size_t kDriveHead = 9;
inline constexpr std::size_t kCommand = 10;
inline constexpr std::size_t kDriveNumber = 12;
}  // namespace smart_block

// SMART_GET_VERSION's capability bit that says the drive takes SMART commands.
inline constexpr std::uint32_t kCapSmartCommands = 4;
using SectorBuffer = std::array<std::uint8_t, 512>;

// kRead when all 512 bytes arrived; the failures keep the numbers of the Windows steps
// that fail (open, position), and a read that ends early is kIncomplete.
enum class SectorReadStatus { kRead = 0, kOpenFailed = 5, kSeekFailed = 6, kIncomplete = 7 };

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

// The two NVMe pages the health figures come from, exactly as the drive returns them.
using NvmeHealthLogPage = std::array<std::uint8_t, 512>;            // log identifier 02h
using NvmeIdentifyControllerPage = std::array<std::uint8_t, 4096>;  // Identify, CNS 01h

// An NVMe drive's admin interface, reduced to the two reads the health figures need.
// It hands back raw pages and does not interpret them: which figures they give, and
// whether the drive counts as failing, is decided by portable code.
class NvmeDevice {
 public:
  virtual ~NvmeDevice() = default;
  // The SMART / Health Information log page for the whole controller; nothing when the
  // drive or the driver refuses the request.
  virtual std::optional<NvmeHealthLogPage> ReadHealthLog() = 0;
  // The Identify Controller data structure; nothing when refused.
  virtual std::optional<NvmeIdentifyControllerPage> IdentifyController() = 0;
};

// Drives are named the Windows way: a bit per drive letter, and physical drive numbers
// derived from the letters by portable code. A platform without letters presents its
// fixed whole disks, in name order, as the letters C:, D:, E:... so that the same rule
// (C: is drive 0) reaches every disk.
class PhysicalDriveAccess {
 public:
  virtual ~PhysicalDriveAccess() = default;
  // Bit mask of present drive letters, bit 0 = A; 0 when the system cannot tell.
  [[nodiscard]] virtual std::uint32_t LogicalDriveMask() const = 0;
  // True when the root (such as C:\) is a fixed disk volume.
  [[nodiscard]] virtual bool IsFixedDrive(std::u16string_view root) const = 0;
  // Opens physical drive `number` for SMART commands; nothing when it cannot be opened.
  virtual std::unique_ptr<SmartDevice> OpenSmartDevice(int number) = 0;
  // Opens physical drive `number` for NVMe admin requests; nothing when the drive is no
  // NVMe drive or cannot be opened. A platform without such access keeps this answer.
  virtual std::unique_ptr<NvmeDevice> OpenNvmeDevice(int /*number*/) { return nullptr; }
  // Reads sector 0 of the device into `destination`, which stays unchanged unless the
  // answer is kRead.
  virtual SectorReadStatus ReadSectorZero(std::u16string_view device_path,
                                          SectorBuffer& destination) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_PHYSICAL_DRIVES_H
