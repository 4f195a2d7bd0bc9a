// The disk health figures that emulated disks cannot give: QEMU's ATA disks answer SMART
// READ DATA with a fixed table that has no temperature, so the end-to-end tests only see
// "Unable to Get SMART DATA" in the report. Here hand-built pages of a SATA SSD travel
// the whole way instead: the Linux drive access over a replaying pass-through channel,
// the drive scan, and the report's section and the start screen.
#include <gtest/gtest.h>

#include <fstream>

#include "base/wide_text.h"
#include "checks/precheck_engine.h"
#include "checks/smart_report.h"
#include "platform/linux/linux_machine.h"
#include "platform/linux/services/linux_physical_drives.h"
#include "support/engine_fixture.h"
#include "support/fixture_page.h"
#include "tests/platform/linux/fixture_machine.h"
#include "tests/platform/linux/replaying_ata.h"

namespace orx {
namespace {

using testing::FixtureFolder;
using testing::FixturePage;

class ReplayedSmartPages : public testing::ProgramFolderTest {
 protected:
  std::unique_ptr<PrecheckEngine> EngineOver(const SectorBuffer& smart_page) {
    drives_ = std::make_unique<LinuxPhysicalDrives>(
        LinuxMachine{FixtureFolder("desktop"), nullptr,
                     std::make_shared<testing::ReplayingAtaOpener>(smart_page), nullptr});
    EngineServices services = Services();
    return std::make_unique<PrecheckEngine>(
        EngineServices{services.kernel, services.http, services.strings, services.pauser,
                       services.version, services.records, services.software, *drives_,
                       services.firmware, services.config_file_url, services.report_locale});
  }
  std::unique_ptr<LinuxPhysicalDrives> drives_;
};

TEST_F(ReplayedSmartPages, ReachTheReportAndTheStartScreen) {
  auto engine = EngineOver(FixturePage("smart-read-data-sata-ssd.hex"));
  WriteSmartSection(engine->Report.File, engine->ScanPhysicalDrives(), engine->PhysicalDrives);
  engine.reset();  // closes the report

  // Temperature 38 with its minimum and maximum in the higher raw bytes, power-on hours
  // whose third raw byte is ignored (16), three remapped sectors.
  // The degree sign's bytes depend on the report's code page, so it is left out here.
  const std::string report = Report();
  const std::string before_degree =
      "\r\r\nHard Disk Smart Data \r\n"
      "\r\t\r\r\n\r\n\t Hard Disk Model\t\t\t:\tEXAMPLE SSD 860 EVO 500GB               "
      "\r\r\n\t Hard Disk FirmWare\t\t:\tRVT04B6Q"
      "\r\r\n\t Hard Disk Temperature\t\t:\t38 ";
  const std::string after_degree =
      "C\r\r\n\t Hard Disk Total Power On Hours\t:\t16(Remaining Hours : 43784)"
      "\r\r\n\t Bad Sector Remapped Count\t:\t3\r\n"
      // The fixture's first disk is an NVMe drive, which does not answer ATA commands.
      "\tSMART data could not be read for disk 1\r\n";
  EXPECT_TRUE(report.starts_with(before_degree)) << report;
  EXPECT_TRUE(report.ends_with(after_degree)) << report;
  EXPECT_LE(report.size(), before_degree.size() + 2 + after_degree.size());

  auto start = EngineOver(FixturePage("smart-read-data-sata-ssd.hex"));
  const StartSmartSummary summary = BuildStartSmartSummary(
      start->ScanPhysicalDrives(), start->PhysicalDrives, start->Services().strings);
  const std::string details = WideToUtf8(summary.details);
  EXPECT_NE(details.find("Hard Disk Temperature\t\t:\t38 (\xC2\xB0"
                         "C)"),
            std::string::npos)
      << details;
  EXPECT_FALSE(summary.warning.has_value());
}

TEST_F(ReplayedSmartPages, PowerOnHoursPastTheLimitWarn) {
  // The fixture page with its power-on hours raised to 43800 (0xAB18).
  SectorBuffer page = FixturePage("smart-read-data-sata-ssd.hex");
  bool patched = false;
  for (std::size_t entry = 2; entry + 12 <= 362; entry += 12) {
    if (page[entry] == 9) {
      page[entry + 5] = 0x18;
      page[entry + 6] = 0xAB;
      patched = true;
    }
  }
  ASSERT_TRUE(patched);
  auto engine = EngineOver(page);
  WriteSmartSection(engine->Report.File, engine->ScanPhysicalDrives(), engine->PhysicalDrives);
  const StartSmartSummary summary = BuildStartSmartSummary(
      engine->ScanPhysicalDrives(), engine->PhysicalDrives, engine->Services().strings);
  engine.reset();

  EXPECT_NE(Report().find("43800(Remaining Hours : 0)"), std::string::npos) << Report();
  EXPECT_NE(Report().find("WARNING:\r\r\nThe Total Power On Hour of Hard Disk is Completed."),
            std::string::npos)
      << Report();
  EXPECT_TRUE(summary.warning.has_value());
}

}  // namespace
}  // namespace orx
