// What SMART RETURN STATUS says through the LBA registers the drive leaves behind.
#ifndef ORX_STORAGE_SMART_STATUS_H
#define ORX_STORAGE_SMART_STATUS_H

#include <cstdint>

#include "storage/ata_command.h"

namespace orx {

// LBA mid and high after a command.
struct AtaLbaRegisters {
  std::uint8_t mid = 0;
  std::uint8_t high = 0;
  bool operator==(const AtaLbaRegisters&) const = default;
};

enum class SmartStatus {
  kPassed,             // the 4Fh C2h it was sent
  kThresholdExceeded,  // F4h 2Ch: the drive says it is failing
  kUnrecognized,       // anything else: no verdict
};

[[nodiscard]] constexpr SmartStatus JudgeSmartStatus(AtaLbaRegisters returned) {
  if (returned == AtaLbaRegisters{ata::kSmartLbaMid, ata::kSmartLbaHigh}) {
    return SmartStatus::kPassed;
  }
  if (returned == AtaLbaRegisters{0xF4, 0x2C}) {
    return SmartStatus::kThresholdExceeded;
  }
  return SmartStatus::kUnrecognized;
}

}  // namespace orx

#endif  // ORX_STORAGE_SMART_STATUS_H
