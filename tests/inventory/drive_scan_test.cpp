/*
 * Checks how the engine turns drive letters into physical drives and which of them it reads SMART
 * data from. A test gives the fake machine its letters and the drives behind them, then lists the
 * drives or runs the full scan and looks at PhysicalDrives. The scan's return value is checked
 * apart from the list, since a failed scan can still leave entries in it.
 */
#include <gtest/gtest.h>

#include "checks/precheck_engine.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

class DriveScanTest : public testing::ProgramFolderTest {
 protected:
  DriveScanTest() {
    dir.Write("OrxConfig.ini", "");
    // Drops the drives the fake machine starts with, so that a test sees no letters but its own.
    machine.drives = testing::FakeDrives{};
  }
};

TEST_F(DriveScanTest, LettersMapToDriveNumbersStartingAtC) {
  machine.drives.AddFixedLetter(u'C', {});
  machine.drives.AddFixedLetter(u'E', {});
  // Bit 0 of the mask is A:, so bit 3 is D:.
  machine.drives.mask |= 1U << 3U;  // D: present but not fixed (an optical drive)
  machine.drives.mask |= 1U;        // A:
  machine.drives.fixed_roots.push_back(u"A:\\");
  PrecheckEngine engine(Services());
  ASSERT_TRUE(engine.EnumerateFixedDrives());
  ASSERT_EQ(engine.PhysicalDrives.size(), 3U);
  EXPECT_EQ(engine.PhysicalDrives[0].RootPath, u"A:\\");
  // The number is the letter's index minus 2, kept in eight bits: C: gives 2 - 2 = 0, E: gives 4 -
  // 2 = 2, and A: wraps from -2 to 254.
  EXPECT_EQ(engine.PhysicalDrives[0].DriveNumber, 254);
  EXPECT_EQ(engine.PhysicalDrives[1].DriveNumber, 0);
  EXPECT_EQ(engine.PhysicalDrives[2].RootPath, u"E:\\");
  EXPECT_EQ(engine.PhysicalDrives[2].DriveNumber, 2);
}

TEST_F(DriveScanTest, ReadsSmartOnlyFromDrivesThatTakeIt) {
  testing::FakeDrive good{true, true, testing::IdentifyPage("DISK ONE", "FW1"),
                          testing::SmartPage({{9, 100}, {194, 30}})};
  machine.drives.AddFixedLetter(u'C', good);
  testing::FakeDrive no_capability = good;
  no_capability.takes_smart = false;
  machine.drives.AddFixedLetter(u'D', no_capability);
  testing::FakeDrive refuses_enable = good;
  refuses_enable.enable_accepted = false;
  machine.drives.AddFixedLetter(u'E', refuses_enable);
  testing::FakeDrive no_table = good;
  no_table.smart.reset();
  no_table.identify.reset();
  machine.drives.AddFixedLetter(u'F', no_table);
  machine.drives.mask |= 1U << 6U;  // G: fixed, but no physical drive 4 exists
  machine.drives.fixed_roots.push_back(u"G:\\");

  PrecheckEngine engine(Services());
  EXPECT_TRUE(engine.ScanPhysicalDrives());
  ASSERT_EQ(engine.PhysicalDrives.size(), 5U);
  EXPECT_TRUE(engine.PhysicalDrives[0].SmartEnabled);
  // Taken from SMART attribute 9 of the page above.
  EXPECT_EQ(engine.PhysicalDrives[0].PowerOnHours, 100);
  EXPECT_FALSE(engine.PhysicalDrives[1].SmartEnabled);
  EXPECT_FALSE(engine.PhysicalDrives[2].SmartEnabled);
  EXPECT_TRUE(engine.PhysicalDrives[3].SmartEnabled);  // enabled, though nothing was read
  EXPECT_TRUE(engine.PhysicalDrives[3].SmartModel.empty());
  EXPECT_FALSE(engine.PhysicalDrives[4].SmartEnabled);
  // No SMART command reached the drive without the capability.
  for (const auto& [number, command] : machine.drives.commands) {
    // Number 1 is D:, the drive whose takes_smart is false.
    EXPECT_NE(number, 1);
  }
  // A second scan replaces the list instead of adding to it.
  EXPECT_TRUE(engine.ScanPhysicalDrives());
  EXPECT_EQ(engine.PhysicalDrives.size(), 5U);
}

TEST_F(DriveScanTest, FailsWithoutDrivesOrWithoutAnyTable) {
  PrecheckEngine engine(Services());
  EXPECT_FALSE(engine.ScanPhysicalDrives());  // no letters at all
  testing::FakeDrive unreadable{true, true, std::nullopt, std::nullopt};
  machine.drives.AddFixedLetter(u'C', unreadable);
  // Accepting the enable command is not enough: with no table read from any drive the scan fails,
  // though the drive stays listed as enabled.
  EXPECT_FALSE(engine.ScanPhysicalDrives());
  EXPECT_TRUE(engine.PhysicalDrives.at(0).SmartEnabled);
}

}  // namespace
}  // namespace orx
