/*
 * Runs the identify and SMART readers against a faked ATA drive and checks which fields of a
 * PhysicalDriveInfo they fill. Both readers write into the same record, one after the other. A
 * reader reports by its return value whether it got its page, and fields without a source keep
 * what they held.
 */
#include "inventory/smart_data.h"

#include <gtest/gtest.h>

#include "support/fake_machine.h"
#include "support/fixture_page.h"

namespace orx {
namespace {

TEST(SmartData, PagesFillTheDriveRecord) {
  testing::FakeDrives drives;
  drives.AddFixedLetter(u'C', {true, true, testing::FixturePage("identify-sata-ssd.hex"),
                               testing::FixturePage("smart-read-data-sata-ssd.hex")});
  const std::unique_ptr<AtaDevice> device = drives.OpenAtaDevice(0);
  ASSERT_NE(device, nullptr);
  PhysicalDriveInfo drive;
  ASSERT_TRUE(ReadIdentifyData(*device, drive));
  ASSERT_TRUE(ReadSmartAttributes(*device, drive));
  // Padding is kept: 25 characters of text and 15 spaces make up the 40 characters of the ATA
  // model field.
  EXPECT_EQ(drive.SmartModel, u"EXAMPLE SSD 860 EVO 500GB" + std::u16string(15, u' '));
  EXPECT_EQ(drive.SmartFirmware, u"RVT04B6Q");
  EXPECT_EQ(drive.Temperature, 38U);
  EXPECT_EQ(drive.PowerOnHours, 16);
  EXPECT_EQ(drive.ReallocatedSectors, 3);
  EXPECT_EQ(drives.commands,
            (std::vector<std::pair<int, AtaCommandName>>{{0, AtaCommandName::kIdentifyDevice},
                                                         {0, AtaCommandName::kSmartReadData}}));
}

TEST(SmartData, WhatThePageLacksLeavesTheRecordAlone) {
  testing::FakeDrives drives;
  drives.AddFixedLetter(u'C', {true, true, std::nullopt, testing::SmartPage({{9, 77}})});
  const std::unique_ptr<AtaDevice> device = drives.OpenAtaDevice(0);
  PhysicalDriveInfo drive;
  // Preset to values unlike any default, so that a reader clearing a field it has no data for
  // would show.
  drive.SmartModel = u"kept";
  drive.Temperature = 41;
  drive.ReallocatedSectors = 2;
  EXPECT_FALSE(ReadIdentifyData(*device, drive));
  EXPECT_TRUE(ReadSmartAttributes(*device, drive));
  EXPECT_EQ(drive.SmartModel, u"kept");
  EXPECT_EQ(drive.Temperature, 41U);
  EXPECT_EQ(drive.PowerOnHours, 77);
  EXPECT_EQ(drive.ReallocatedSectors, 2);
}

}  // namespace
}  // namespace orx
