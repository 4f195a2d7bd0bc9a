#include <gtest/gtest.h>

#include "storage/ata_identify_page.h"
#include "storage/smart_attribute_page.h"
#include "support/fake_machine.h"
#include "support/fixture_page.h"

namespace orx {
namespace {

TEST(AtaPages, IdentifyStringsAreByteSwappedAndKeepTheirPadding) {
  // "ST500DM002-1BD142" as the drive stores it: the first character of each pair second.
  const std::uint8_t raw[] = {'T', 'S', '0', '5', 'D', '0', '0', 'M', '2', '0',
                              '1', '-', 'D', 'B', '4', '1', ' ', '2', ' ', ' '};
  EXPECT_EQ(AtaStringToText(raw), u"ST500DM002-1BD142   ");
  // Cut at the first zero byte; high bytes widen with their sign.
  const std::uint8_t odd[] = {'B', 'A', 0x80, 'C', 'D', 0};
  EXPECT_EQ(AtaStringToText(odd), u"ABC\uFF80");

  const AtaIdentifyStrings strings =
      ParseAtaIdentifyPage(testing::IdentifyPage("WDC WD10EZEX-08WN4A0", "01.01A01"));
  EXPECT_EQ(strings.model, u"WDC WD10EZEX-08WN4A0" + std::u16string(20, u' '));
  EXPECT_EQ(strings.firmware, u"01.01A01");
}

TEST(AtaPages, AttributeTableKeepsTheLow16BitsOfThreeRawValues) {
  SectorBuffer page = testing::SmartPage({{194, 0}, {9, 0}, {5, 7}, {194, 0}});
  // Temperature raw bytes 26 00 1E 00 32 00: current, lowest and highest; only 38 counts.
  const std::uint8_t temperature[] = {0x26, 0x00, 0x1E, 0x00, 0x32, 0x00};
  std::copy(std::begin(temperature), std::end(temperature), page.begin() + 2 + 36 + 5);
  // Power-on hours 10 00 01: the third byte is ignored.
  page[2 + 12 + 5] = 0x10;
  page[2 + 12 + 7] = 0x01;
  // An empty slot with raw bytes is skipped.
  page[2 + 48 + 5] = 0xFF;
  EXPECT_EQ(ParseSmartAttributePage(page), (SmartAttributeFigures{38, 16, 7}));  // later 194

  EXPECT_EQ(ParseSmartAttributePage(testing::SmartPage({{194, 0x1A26}})),
            (SmartAttributeFigures{0x1A26, std::nullopt, std::nullopt}));
  // An attribute in the 30th slot counts, one past it does not.
  SectorBuffer edge{};
  edge[2 + (29 * 12)] = 9;
  edge[2 + (29 * 12) + 5] = 0x34;
  edge[2 + (30 * 12)] = 5;
  edge[2 + (30 * 12) + 5] = 0x01;
  EXPECT_EQ(ParseSmartAttributePage(edge),
            (SmartAttributeFigures{std::nullopt, 0x34, std::nullopt}));
  EXPECT_EQ(ParseSmartAttributePage(SectorBuffer{}), SmartAttributeFigures{});
}

TEST(AtaPages, FixturePagesOfASataSsd) {
  const AtaIdentifyStrings strings =
      ParseAtaIdentifyPage(testing::FixturePage("identify-sata-ssd.hex"));
  EXPECT_EQ(strings.model, u"EXAMPLE SSD 860 EVO 500GB" + std::u16string(15, u' '));
  EXPECT_EQ(strings.firmware, u"RVT04B6Q");
  // Raw 10 00 01 power-on hours (the third byte is not read); raw 26 00 1E 00 32 00
  // temperature (current, lowest, highest).
  EXPECT_EQ(ParseSmartAttributePage(testing::FixturePage("smart-read-data-sata-ssd.hex")),
            (SmartAttributeFigures{38, 16, 3}));
}

}  // namespace
}  // namespace orx
