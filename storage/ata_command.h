// The ATA commands the drive scan sends, as named register sets. Every system's adapter
// translates these (Linux into SCSI ATA PASS-THROUGH, Windows into the disk driver's
// SMART request) instead of guessing a command back from bytes.
#ifndef ORX_STORAGE_ATA_COMMAND_H
#define ORX_STORAGE_ATA_COMMAND_H

#include <cstdint>

namespace orx {

// The 28-bit task-file registers a command is written to.
struct AtaRegisters {
  std::uint8_t features = 0;
  std::uint8_t sector_count = 0;
  std::uint8_t lba_low = 0;
  std::uint8_t lba_mid = 0;
  std::uint8_t lba_high = 0;
  std::uint8_t device = 0;
  std::uint8_t command = 0;
  bool operator==(const AtaRegisters&) const = default;
};

enum class AtaCommandName {
  kIdentifyDevice,
  kSmartEnableOperations,
  kSmartReadData,
  kSmartReturnStatus,
};

// How a command answers: with nothing, with one 512-byte sector from the drive, or
// (SMART RETURN STATUS) in the LBA registers the drive leaves behind.
enum class AtaAnswer { kNone, kSectorFromDrive, kReturnedRegisters };

struct AtaCommand {
  AtaCommandName name = AtaCommandName::kIdentifyDevice;
  AtaRegisters registers;
  AtaAnswer answer = AtaAnswer::kNone;
  bool operator==(const AtaCommand&) const = default;
};

namespace ata {
inline constexpr std::uint8_t kIdentifyDeviceOpcode = 0xEC;
inline constexpr std::uint8_t kSmartOpcode = 0xB0;
inline constexpr std::uint8_t kSmartReadDataFeature = 0xD0;
inline constexpr std::uint8_t kSmartEnableOperationsFeature = 0xD8;
inline constexpr std::uint8_t kSmartReturnStatusFeature = 0xDA;
// The signature every SMART command carries in LBA mid and high.
inline constexpr std::uint8_t kSmartLbaMid = 0x4F;
inline constexpr std::uint8_t kSmartLbaHigh = 0xC2;
// Device register: the obsolete bits 7 and 5 set, device 0, CHS addressing, as the
// commands were always sent.
inline constexpr std::uint8_t kDevice = 0xA0;
}  // namespace ata

// The commands that move a sector, and SMART ENABLE OPERATIONS, name one sector at
// address 1 in the count and LBA low registers (which IDENTIFY DEVICE and the SMART
// commands ignore), as the drive scan has always sent them.
[[nodiscard]] constexpr AtaCommand IdentifyDevice() {
  return {AtaCommandName::kIdentifyDevice,
          {0, 1, 1, 0, 0, ata::kDevice, ata::kIdentifyDeviceOpcode},
          AtaAnswer::kSectorFromDrive};
}

[[nodiscard]] constexpr AtaCommand SmartEnableOperations() {
  return {AtaCommandName::kSmartEnableOperations,
          {ata::kSmartEnableOperationsFeature, 1, 1, ata::kSmartLbaMid, ata::kSmartLbaHigh,
           ata::kDevice, ata::kSmartOpcode},
          AtaAnswer::kNone};
}

[[nodiscard]] constexpr AtaCommand SmartReadData() {
  return {AtaCommandName::kSmartReadData,
          {ata::kSmartReadDataFeature, 1, 1, ata::kSmartLbaMid, ata::kSmartLbaHigh, ata::kDevice,
           ata::kSmartOpcode},
          AtaAnswer::kSectorFromDrive};
}

[[nodiscard]] constexpr AtaCommand SmartReturnStatus() {
  return {AtaCommandName::kSmartReturnStatus,
          {ata::kSmartReturnStatusFeature, 0, 0, ata::kSmartLbaMid, ata::kSmartLbaHigh,
           ata::kDevice, ata::kSmartOpcode},
          AtaAnswer::kReturnedRegisters};
}

}  // namespace orx

#endif  // ORX_STORAGE_ATA_COMMAND_H
