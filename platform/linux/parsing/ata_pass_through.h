// The named ATA commands carried to a disk inside SCSI ATA PASS-THROUGH (16) commands,
// the way Linux passes them to SATA disks (libata and USB bridges translate them).
// Building the command bytes and judging the answer are kept apart from the ioctl so
// they can be tested without a disk.
#ifndef ORX_PLATFORM_LINUX_PARSING_ATA_PASS_THROUGH_H
#define ORX_PLATFORM_LINUX_PARSING_ATA_PASS_THROUGH_H

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "platform/physical_drives.h"
#include "storage/ata_command.h"
#include "storage/smart_status.h"

namespace orx {

using AtaPassThroughCdb = std::array<std::uint8_t, 16>;

// The ATA PASS-THROUGH (16) command that carries `command`: PIO data-in for a command
// that answers with a sector, non-data otherwise, and with CK_COND (the translator hands
// back the registers the disk returned) for one that answers in its registers.
[[nodiscard]] AtaPassThroughCdb BuildAtaPassThrough(const AtaCommand& command);

// What the SCSI layer reported for one command.
struct PassThroughOutcome {
  std::uint8_t scsi_status = 0;
  std::uint16_t host_status = 0;
  std::uint16_t driver_status = 0;
  std::span<const std::uint8_t> sense;  // the sense bytes written, possibly none
};

// The returned registers from the sense data of a command sent with CK_COND: the ATA
// status return descriptor of descriptor-format sense, or the command-specific bytes of
// fixed-format sense. Nothing when the sense carries no returned registers.
[[nodiscard]] std::optional<AtaLbaRegisters> ReturnedLbaRegisters(
    std::span<const std::uint8_t> sense);

// True when the disk carried out the command. Some translators answer a successful
// command with "ATA pass-through information available"; that counts as success unless
// the ATA status it returns has its error bit set.
[[nodiscard]] bool PassThroughSucceeded(const PassThroughOutcome& outcome);

// An open disk that takes ATA PASS-THROUGH (16) commands.
class AtaPassThroughChannel {
 public:
  virtual ~AtaPassThroughChannel() = default;
  // Sends `cdb`; `data_in` receives the sector of a data-in command and is empty for a
  // non-data one. True when the disk carried the command out.
  virtual bool Execute(const AtaPassThroughCdb& cdb, std::span<std::uint8_t> data_in) = 0;
  // Sends the non-data `cdb` and gives back the LBA registers the disk returned; nothing
  // when the command failed or the translator returned no registers. A channel that
  // cannot return registers keeps this answer.
  virtual std::optional<AtaLbaRegisters> ExecuteReturningRegisters(
      const AtaPassThroughCdb& /*cdb*/) {
    return std::nullopt;
  }
};

class AtaPassThroughOpener {
 public:
  virtual ~AtaPassThroughOpener() = default;
  // Opens the device node read-only; nothing when it cannot be opened.
  virtual std::unique_ptr<AtaPassThroughChannel> Open(const std::filesystem::path& device) = 0;
};

// The running system's opener: SG_IO on the block device node.
[[nodiscard]] std::shared_ptr<AtaPassThroughOpener> MakeSgIoOpener();

// The ATA device over a pass-through channel. A null channel stands for a disk that
// speaks no ATA: it takes no SMART commands and refuses every command. The SMART
// capability is probed with IDENTIFY DEVICE, which every ATA disk answers and nothing
// else does.
[[nodiscard]] std::unique_ptr<AtaDevice> MakeAtaDevice(
    std::unique_ptr<AtaPassThroughChannel> channel);

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_PARSING_ATA_PASS_THROUGH_H
