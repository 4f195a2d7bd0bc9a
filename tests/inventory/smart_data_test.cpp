#include "inventory/smart_data.h"

#include <gtest/gtest.h>

#include "support/captured_page.h"
#include "support/fake_machine.h"

namespace orx {
namespace {

TEST(SmartData, CommandBlocksCarryTheRegisterValues) {
  const SmartCommandBlock enable = BuildSmartCommandBlock(SmartCommand::kEnableOperations, 2);
  const SmartCommandBlock identify = BuildSmartCommandBlock(SmartCommand::kIdentifyDevice, 0);
  const SmartCommandBlock read = BuildSmartCommandBlock(SmartCommand::kReadAttributes, 1);
  //                                 size(4)      feat  cnt   num   cyl-l cyl-h head  cmd   res
  //                                 drive
  const std::array<std::uint8_t, 13> enable_head{0,    0,    0,    0,    0xD8, 1, 1,
                                                 0x4F, 0xC2, 0xA0, 0xB0, 0,    2};
  const std::array<std::uint8_t, 13> identify_head{0,    2,    0,    0,    0x00, 1, 1,
                                                   0x00, 0x00, 0xA0, 0xEC, 0,    0};
  const std::array<std::uint8_t, 13> read_head{0,    2,    0,    0,    0xD0, 1, 1,
                                               0x4F, 0xC2, 0xA0, 0xB0, 0,    1};
  EXPECT_TRUE(std::equal(enable_head.begin(), enable_head.end(), enable.begin()));
  EXPECT_TRUE(std::equal(identify_head.begin(), identify_head.end(), identify.begin()));
  EXPECT_TRUE(std::equal(read_head.begin(), read_head.end(), read.begin()));
  for (const auto& block : {enable, identify, read}) {
    EXPECT_TRUE(
        std::all_of(block.begin() + 13, block.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

TEST(SmartData, IdentifyStringsAreByteSwappedAndKeepTheirPadding) {
  // "ST500DM002-1BD142" as the drive stores it: the first character of each pair second.
  const std::uint8_t raw[] = {'T', 'S', '0', '5', 'D', '0', '0', 'M', '2', '0',
                              '1', '-', 'D', 'B', '4', '1', ' ', '2', ' ', ' '};
  EXPECT_EQ(AtaStringToText(raw), u"ST500DM002-1BD142   ");
  // Cut at the first zero byte; high bytes widen with their sign.
  const std::uint8_t odd[] = {'B', 'A', 0x80, 'C', 'D', 0};
  EXPECT_EQ(AtaStringToText(odd), u"ABC\uFF80");

  PhysicalDriveInfo drive;
  ApplyIdentifyData(testing::IdentifyPage("WDC WD10EZEX-08WN4A0", "01.01A01"), drive);
  EXPECT_EQ(drive.SmartModel, u"WDC WD10EZEX-08WN4A0" + std::u16string(20, u' '));
  EXPECT_EQ(drive.SmartFirmware, u"01.01A01");
}

TEST(SmartData, AttributeTableKeepsTheLow16BitsOfThreeRawValues) {
  SectorBuffer page = testing::SmartPage({{194, 0}, {9, 0}, {5, 7}, {194, 0}});
  // Temperature raw bytes 26 00 1E 00 32 00: current, lowest and highest; only 38 counts.
  const std::uint8_t temperature[] = {0x26, 0x00, 0x1E, 0x00, 0x32, 0x00};
  std::copy(std::begin(temperature), std::end(temperature), page.begin() + 2 + 36 + 5);
  // Power-on hours 10 00 01: the third byte is ignored.
  page[2 + 12 + 5] = 0x10;
  page[2 + 12 + 7] = 0x01;
  // An empty slot with raw bytes is skipped.
  page[2 + 48 + 5] = 0xFF;
  PhysicalDriveInfo drive;
  ApplySmartAttributes(page, drive);
  EXPECT_EQ(drive.Temperature, 38U);  // the later of the two 194 entries
  EXPECT_EQ(drive.PowerOnHours, 16);
  EXPECT_EQ(drive.ReallocatedSectors, 7);

  PhysicalDriveInfo hot;
  ApplySmartAttributes(testing::SmartPage({{194, 0x1A26}}), hot);
  EXPECT_EQ(hot.Temperature, 0x1A26U);
}

TEST(SmartData, CapturedPagesOfASataSsd) {
  PhysicalDriveInfo drive;
  ApplyIdentifyData(testing::CapturedPage("identify-sata-ssd.hex"), drive);
  EXPECT_EQ(drive.SmartModel, u"EXAMPLE SSD 860 EVO 500GB" + std::u16string(15, u' '));
  EXPECT_EQ(drive.SmartFirmware, u"RVT04B6Q");
  ApplySmartAttributes(testing::CapturedPage("smart-read-data-sata-ssd.hex"), drive);
  EXPECT_EQ(drive.ReallocatedSectors, 3);
  EXPECT_EQ(drive.PowerOnHours, 16);  // raw 10 00 01: the third byte is not read
  EXPECT_EQ(drive.Temperature, 38U);  // raw 26 00 1E 00 32 00: current, lowest, highest
}

}  // namespace
}  // namespace orx
