/*
 * Turns a named ATA command into the 33 bytes of the disk driver's SMART request, and tells how
 * large a reply buffer that command gets. BuildSmartCommandBlock writes the registers at the
 * header's byte offsets, which compile-time checks compare with SENDCMDINPARAMS. Both functions
 * depend on their arguments alone.
 */
#include "platform/win32/smart_command_block.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>

#include "storage/sector.h"

namespace orx {
namespace {

// The block's fields where the system's own declaration puts them.
static_assert(sizeof(SmartCommandBlock) == sizeof(SENDCMDINPARAMS));
static_assert(smart_block::kBufferSize == offsetof(SENDCMDINPARAMS, cBufferSize));
// The registers sit in a nested IDEREGS, so two offsets are added: the command register is at 4 +
// 6 = 10.
static_assert(smart_block::kFeatures ==
              offsetof(SENDCMDINPARAMS, irDriveRegs) + offsetof(IDEREGS, bFeaturesReg));
static_assert(smart_block::kSectorCount ==
              offsetof(SENDCMDINPARAMS, irDriveRegs) + offsetof(IDEREGS, bSectorCountReg));
static_assert(smart_block::kSectorNumber ==
              offsetof(SENDCMDINPARAMS, irDriveRegs) + offsetof(IDEREGS, bSectorNumberReg));
static_assert(smart_block::kCylinderLow ==
              offsetof(SENDCMDINPARAMS, irDriveRegs) + offsetof(IDEREGS, bCylLowReg));
static_assert(smart_block::kCylinderHigh ==
              offsetof(SENDCMDINPARAMS, irDriveRegs) + offsetof(IDEREGS, bCylHighReg));
static_assert(smart_block::kDriveHead ==
              offsetof(SENDCMDINPARAMS, irDriveRegs) + offsetof(IDEREGS, bDriveHeadReg));
static_assert(smart_block::kCommand ==
              offsetof(SENDCMDINPARAMS, irDriveRegs) + offsetof(IDEREGS, bCommandReg));
static_assert(smart_block::kDriveNumber == offsetof(SENDCMDINPARAMS, bDriveNumber));

}  // namespace

SmartCommandBlock BuildSmartCommandBlock(const AtaCommand& command, std::uint8_t drive_number) {
  namespace field = smart_block;
  // Starts all zero: the buffer size stays 0 unless a sector is answered, as do byte 11 and bytes
  // 13 to 32, which nothing below writes.
  SmartCommandBlock block{};
  if (command.answer == AtaAnswer::kSectorFromDrive) {
    constexpr auto kSize = static_cast<std::uint32_t>(kSectorBytes);
    for (std::size_t i = 0; i < sizeof kSize; ++i) {
      // Lowest byte first: a 512-byte sector (0x200) would go out as 00 02 00 00.
      block[field::kBufferSize + i] = static_cast<std::uint8_t>(kSize >> (8U * i));
    }
  }
  const AtaRegisters& registers = command.registers;
  block[field::kFeatures] = registers.features;
  block[field::kSectorCount] = registers.sector_count;
  block[field::kSectorNumber] = registers.lba_low;
  block[field::kCylinderLow] = registers.lba_mid;
  block[field::kCylinderHigh] = registers.lba_high;
  block[field::kDriveHead] = registers.device;
  block[field::kCommand] = registers.command;
  block[field::kDriveNumber] = drive_number;
  return block;
}

std::size_t SmartReceiveOutputBytes(AtaCommandName command) {
  constexpr std::size_t kOneSector = kSmartOutputHeaderBytes + kSectorBytes;
  // With 512-byte sectors this gives 531 bytes for SMART READ DATA and 16 + 512 = 528 for every
  // other command name.
  return command == AtaCommandName::kSmartReadData ? kOneSector + 3 : kOneSector;
}

}  // namespace orx
