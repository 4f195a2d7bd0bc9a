/*
 * Pins the register bytes of four ATA commands and the verdict drawn from the two registers that
 * come back. One test walks a table pairing a command with its expected name, registers and kind
 * of answer; the other hands register pairs straight to JudgeSmartStatus, so no drive is needed.
 */
#include <gtest/gtest.h>

#include "storage/ata_command.h"
#include "storage/smart_status.h"

namespace orx {
namespace {

TEST(AtaCommands, NamedCommandsCarryTheirRegistersAndAnswer) {
  struct Case {
    AtaCommand command;
    AtaCommandName name;
    // features, sector count, LBA low, mid, high, device, command
    AtaRegisters registers;
    AtaAnswer answer;
  };
  const Case cases[] = {
      {IdentifyDevice(),
       AtaCommandName::kIdentifyDevice,
       {0x00, 0x01, 0x01, 0x00, 0x00, 0xA0, 0xEC},
       AtaAnswer::kSectorFromDrive},
      {SmartEnableOperations(),
       AtaCommandName::kSmartEnableOperations,
       {0xD8, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0},
       AtaAnswer::kNone},
      {SmartReadData(),
       AtaCommandName::kSmartReadData,
       {0xD0, 0x01, 0x01, 0x4F, 0xC2, 0xA0, 0xB0},
       AtaAnswer::kSectorFromDrive},
      {SmartReturnStatus(),
       AtaCommandName::kSmartReturnStatus,
       {0xDA, 0x00, 0x00, 0x4F, 0xC2, 0xA0, 0xB0},
       AtaAnswer::kReturnedRegisters},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.command.name, c.name);
    // The name is streamed as a number so that a failing row can be told from its neighbours in
    // this shared loop.
    EXPECT_EQ(c.command.registers, c.registers) << static_cast<int>(c.name);
    EXPECT_EQ(c.command.answer, c.answer) << static_cast<int>(c.name);
  }
}

TEST(AtaCommands, SmartReturnStatusIsReadFromLbaMidAndHigh) {
  // LBA mid comes first, then high. 4Fh, C2h is the same pair that SmartReturnStatus() sends, so a
  // pass is that pair coming back unchanged.
  EXPECT_EQ(JudgeSmartStatus({0x4F, 0xC2}), SmartStatus::kPassed);
  EXPECT_EQ(JudgeSmartStatus({0xF4, 0x2C}), SmartStatus::kThresholdExceeded);
  // Half of either answer, the pair swapped, or untouched registers: no verdict.
  for (const AtaLbaRegisters other : {AtaLbaRegisters{0xF4, 0xC2}, AtaLbaRegisters{0x4F, 0x2C},
                                      AtaLbaRegisters{0x2C, 0xF4}, AtaLbaRegisters{0, 0}}) {
    EXPECT_EQ(JudgeSmartStatus(other), SmartStatus::kUnrecognized);
  }
}

}  // namespace
}  // namespace orx
