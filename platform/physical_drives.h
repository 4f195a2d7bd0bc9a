// Raw access to fixed drives: the drive letters (or mount points) that the system
// reports, sector 0 of a disk, ATA commands through the disk driver's pass-through and
// NVMe admin commands. The commands and pages are the named ones of storage/.
#ifndef ORX_PLATFORM_PHYSICAL_DRIVES_H
#define ORX_PLATFORM_PHYSICAL_DRIVES_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "storage/ata_command.h"
#include "storage/nvme_admin_command.h"
#include "storage/nvme_pages.h"
#include "storage/sector.h"
#include "storage/smart_status.h"

namespace orx {

// kRead when all 512 bytes arrived; the failures keep the numbers of the Windows steps
// that fail (open, position), and a read that ends early is kIncomplete.
enum class SectorReadStatus { kRead = 0, kOpenFailed = 5, kSeekFailed = 6, kIncomplete = 7 };

// What an ATA command brought back: the sector of a command that answers with one, the
// LBA registers of one that answers in them.
struct AtaReply {
  SectorBuffer sector{};
  AtaLbaRegisters registers;
};

// An ATA disk behind the system's pass-through. The adapter translates the named
// commands into what its system's driver takes.
class AtaDevice {
 public:
  virtual ~AtaDevice() = default;
  // Whether the drive takes SMART commands, as the system can tell; false when it
  // cannot be asked.
  virtual bool TakesSmartCommands() = 0;
  // Sends `command`; nothing when the drive or the driver refused it, or when the
  // system cannot hand back what the command answers with.
  virtual std::optional<AtaReply> Execute(const AtaCommand& command) = 0;
};

// An NVMe drive's admin interface, reduced to the two reads the health figures need.
// It hands back raw pages and does not interpret them: which figures they give, and
// whether the drive counts as failing, is decided by portable code.
class NvmeDevice {
 public:
  virtual ~NvmeDevice() = default;
  // The page the command answers with; nothing when the drive or the driver refuses it.
  virtual std::optional<NvmeIdentifyControllerPage> Execute(
      const NvmeIdentifyController& command) = 0;
  virtual std::optional<NvmeHealthLogPage> Execute(const NvmeGetHealthLog& command) = 0;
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
  // Opens physical drive `number` for ATA commands; nothing when it cannot be opened.
  virtual std::unique_ptr<AtaDevice> OpenAtaDevice(int number) = 0;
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
