// NVMe health pages the whole way: the laptop fixture (whose only disk is an NVMe drive)
// with its controller answering from fixture pages, through the Linux drive access and
// disk records, the drive scan, and into the report's section, the start screen and the
// hard disk check.
#include <gtest/gtest.h>

#include "base/result_codes.h"
#include "base/wide_text.h"
#include "checks/precheck_engine.h"
#include "checks/smart_report.h"
#include "platform/linux/services/linux_management_records.h"
#include "platform/linux/services/linux_physical_drives.h"
#include "support/engine_fixture.h"
#include "tests/platform/linux/fixture_machine.h"
#include "tests/platform/linux/replaying_nvme.h"

namespace orx {
namespace {

using testing::FixtureFolder;

// Owns the Linux drive access and disk records that the engines are built on. The engines are
// locals of the test bodies, so they are gone before the fixture destroys these two.
class ReplayedNvmePages : public testing::ProgramFolderTest {
 protected:
  // Takes the ordinary fake services and swaps in the two Linux ones, which are built from one
  // laptop machine and so share the same replayed page. Each call replaces drives_ and records_,
  // so finish with one engine's scans before asking for the next.
  std::unique_ptr<PrecheckEngine> EngineOver(const std::string& health_page) {
    // The last member takes the NVMe opener; the ATA opener before it stays null, since the
    // laptop's only disk is NVMe.
    const LinuxMachine laptop{FixtureFolder("laptop"), nullptr, nullptr,
                              std::make_shared<testing::ReplayingNvmeOpener>(health_page)};
    drives_ = std::make_unique<LinuxPhysicalDrives>(laptop);
    records_ = std::make_unique<LinuxManagementRecords>(laptop);
    EngineServices services = Services();
    // The members are filled by position, so the two replacements must stand exactly where records
    // and drives do.
    return std::make_unique<PrecheckEngine>(
        EngineServices{services.kernel, services.http, services.strings, services.pauser,
                       services.version, *records_, services.software, *drives_, services.firmware,
                       services.config_file_url, services.report_locale});
  }
  std::unique_ptr<LinuxPhysicalDrives> drives_;
  std::unique_ptr<LinuxManagementRecords> records_;
};

TEST_F(ReplayedNvmePages, HealthyDriveReachesTheReportAndTheStartScreen) {
  auto engine = EngineOver("health-healthy.hex");
  // The scan fills PhysicalDrives and returns false when a drive gives no figures, as the refusing
  // controller in the last test shows.
  WriteSmartSection(engine->Report.File, engine->ScanPhysicalDrives(), engine->PhysicalDrives);
  engine.reset();  // closes the report

  // The degree sign's bytes depend on the report's code page, so it is left out here.
  const std::string report = Report();
  // The model is expected padded with blanks to 40 characters: 33 of text and 7 spaces.
  const std::string before_degree =
      "\r\r\nHard Disk Smart Data \r\n"
      "\r\t\r\r\n\r\n\t Hard Disk Model\t\t\t:\tEXAMPLE NVMe SSD 970 EVO Plus 1TB       "
      "\r\r\n\t Hard Disk FirmWare\t\t:\t2B2QEXM7"
      "\r\r\n\t Hard Disk Temperature\t\t:\t36 ";
  // The remaining hours count down from 43800: 43800 - 1234 = 42566.
  const std::string after_degree =
      "C\r\r\n\t Hard Disk Total Power On Hours\t:\t1234(Remaining Hours : 42566)"
      "\r\r\n\t Bad Sector Remapped Count\t:\t0\r\n";
  EXPECT_TRUE(report.starts_with(before_degree)) << report;
  EXPECT_TRUE(report.ends_with(after_degree)) << report;

  auto start = EngineOver("health-healthy.hex");
  const StartSmartSummary summary = BuildStartSmartSummary(
      start->ScanPhysicalDrives(), start->PhysicalDrives, start->Services().strings);
  const std::string details = WideToUtf8(summary.details);
  // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
  // and the C of the unit is one.
  EXPECT_NE(details.find("Hard Disk Temperature\t\t:\t36 (\xC2\xB0"
                         "C)\r\n\t Hard Disk Total Power On Hours\t:\t1234(Remaining Hours : "
                         "42566)"),
            std::string::npos)
      << details;
  EXPECT_FALSE(summary.warning.has_value());
}

TEST_F(ReplayedNvmePages, PastTheLimitWarnsAndTooHotIsUnusable) {
  auto engine = EngineOver("health-past-limit.hex");
  WriteSmartSection(engine->Report.File, engine->ScanPhysicalDrives(), engine->PhysicalDrives);
  // The summary needs the engine's drives, so it is built before the reset, while Report() is read
  // after it, once the file is closed.
  const StartSmartSummary past = BuildStartSmartSummary(
      engine->ScanPhysicalDrives(), engine->PhysicalDrives, engine->Services().strings);
  engine.reset();
  // 43800 - 43812 = -12: the remainder is shown as a negative number, not cut off at zero.
  EXPECT_NE(Report().find("43812(Remaining Hours : -12)\r\r\n\t Bad Sector Remapped Count\t:\t2"),
            std::string::npos)
      << Report();
  EXPECT_NE(Report().find("WARNING:\r\r\nThe Total Power On Hour of Hard Disk is Completed."),
            std::string::npos);
  EXPECT_TRUE(past.warning.has_value());

  // 105 degrees: both summaries say the figures are unusable.
  auto hot = EngineOver("health-hot.hex");
  WriteSmartSection(hot->Report.File, hot->ScanPhysicalDrives(), hot->PhysicalDrives);
  const StartSmartSummary summary = BuildStartSmartSummary(
      hot->ScanPhysicalDrives(), hot->PhysicalDrives, hot->Services().strings);
  hot.reset();
  EXPECT_NE(Report().find("Unable to Get SMART DATA"), std::string::npos) << Report();
  EXPECT_NE(WideToUtf8(summary.details).find("Unable to Get SMART DATA"), std::string::npos);
  // Unusable figures bring no hours warning; the text in the details is the only sign.
  EXPECT_FALSE(summary.warning.has_value());
}

TEST_F(ReplayedNvmePages, CriticalWarningFailsTheHardDiskCheck) {
  dir.Write("OrxConfig.ini", "");
  auto engine = EngineOver("health-critical-warning.hex");
  ASSERT_EQ(engine->CollectInventory(), 0);
  // The laptop boots through UEFI; its fixture holds no sector 0, which would otherwise
  // fail the disk first.
  engine->Inventory.Bios.IsUefi = true;
  ASSERT_EQ(engine->Inventory.DiskDrives.size(), 1U);
  // The page's critical warning arrives as the disk's Status in the inventory, and the check turns
  // that into its own result code. The test makes no drive scan of its own.
  EXPECT_EQ(engine->Inventory.DiskDrives[0].Status, u"Pred Fail");
  EXPECT_EQ(CheckHardDisks(engine->Inputs(), engine->Presenter()), result::kDiskStatusNotOk);

  // The same steps with the healthy page must pass, which shows that the page alone caused the
  // failure above.
  auto healthy = EngineOver("health-healthy.hex");
  ASSERT_EQ(healthy->CollectInventory(), 0);
  healthy->Inventory.Bios.IsUefi = true;
  EXPECT_EQ(CheckHardDisks(healthy->Inputs(), healthy->Presenter()), result::kHardDiskPass);
}

TEST_F(ReplayedNvmePages, ARefusingControllerGivesNoFigures) {
  auto engine = EngineOver("");
  EXPECT_FALSE(engine->ScanPhysicalDrives());
  // A drive that refuses its health page is still listed, only with SmartEnabled off.
  ASSERT_EQ(engine->PhysicalDrives.size(), 1U);
  EXPECT_FALSE(engine->PhysicalDrives[0].SmartEnabled);
  WriteSmartSection(engine->Report.File, engine->ScanPhysicalDrives(), engine->PhysicalDrives);
  engine.reset();
  EXPECT_NE(Report().find("Unable to Get SMART DATA"), std::string::npos) << Report();
}

}  // namespace
}  // namespace orx
