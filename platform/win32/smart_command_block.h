// The disk driver's SMART request (SENDCMDINPARAMS, 33 bytes) built from a named ATA
// command, and the size of the reply buffer each command is given.
#ifndef ORX_PLATFORM_WIN32_SMART_COMMAND_BLOCK_H
#define ORX_PLATFORM_WIN32_SMART_COMMAND_BLOCK_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "storage/ata_command.h"

namespace orx {

// A little-endian 32-bit buffer size, the eight IDE registers, the drive number,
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

// The block for `command` to physical drive `drive_number`; the buffer size is one
// sector for a command that answers with one, 0 otherwise.
[[nodiscard]] SmartCommandBlock BuildSmartCommandBlock(const AtaCommand& command,
                                                       std::uint8_t drive_number);

// The output buffer SMART_RCV_DRIVE_DATA is given (SENDCMDOUTPARAMS: a 16-byte header,
// then the sector): room for exactly one sector for IDENTIFY DEVICE, three bytes more
// for SMART READ DATA, as the drivers of the time were given. SMART_SEND_DRIVE_COMMAND
// takes 33 bytes.
inline constexpr std::size_t kSmartOutputHeaderBytes = 16;
inline constexpr std::size_t kSmartSendOutputBytes = 33;
[[nodiscard]] std::size_t SmartReceiveOutputBytes(AtaCommandName command);

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_SMART_COMMAND_BLOCK_H
