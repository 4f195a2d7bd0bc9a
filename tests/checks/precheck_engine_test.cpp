/*
 * Checks what constructing the engine does with the world around it. The constructor derives the
 * report path from the program's folder and the computer name, opens a new report there and loads
 * the configuration from the same folder, so a test has to prepare the folder and the fake kernel
 * first. A failure in one of these steps leaves an engine that can still be used, with the outcome
 * readable in its fields.
 */
#include "checks/precheck_engine.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orx {
namespace {

using EngineTest = testing::ProgramFolderTest;

TEST_F(EngineTest, ConstructionReplacesTheOldReportAndLoadsTheConfiguration) {
  dir.Write("TESTPC.txt", "previous scan");
  dir.Write("OrxConfig.ini", "[VOLUME]\nFSSupported=NTFS\n");
  {
    PrecheckEngine engine(Services());
    EXPECT_TRUE(engine.Report.File.IsOpen());
    EXPECT_EQ(engine.Report.Path, ReportPath());
    EXPECT_TRUE(engine.ConfigLoaded);
    EXPECT_EQ(engine.ResultCode, result::kSuccess);
    EXPECT_EQ(engine.Config.FSSupported, u"NTFS");
    EXPECT_FALSE(engine.StopRequested.load());
    EXPECT_TRUE(engine.Report.Warnings.empty());
    engine.Report.File << "first" << kEndLine;
  }
  EXPECT_EQ(testing::ReadBytes(ReportPath()), "first\r\n");
  PrecheckEngine second(Services());
  second.Report.File << "second" << kEndLine;
  // Only the second text is left, so opening the report truncates it instead of appending.
  EXPECT_EQ(testing::ReadBytes(ReportPath()), "second\r\n");
}

// A missing configuration is recorded in ConfigLoaded and ResultCode, but it does not keep the
// report from being opened.
TEST_F(EngineTest, WithoutConfigurationTheEngineStillWorksWithEmptyRequirements) {
  PrecheckEngine engine(Services());
  EXPECT_FALSE(engine.ConfigLoaded);
  EXPECT_EQ(engine.ResultCode, result::kConfigUnavailable);
  EXPECT_TRUE(engine.Config.FSSupported.empty());
  EXPECT_TRUE(engine.Report.File.IsOpen());
}

// Leading dots are dropped from the computer name, so ".hidden" becomes "hidden". If nothing is
// left, as with "...", or there is no name at all, a fixed name takes its place.
TEST_F(EngineTest, TheReportIsNeverAHiddenFile) {
  const struct {
    std::optional<std::u16string> name;
    const char* file;
  } cases[] = {{std::nullopt, "unnamed-computer.txt"},
               {u"", "unnamed-computer.txt"},
               {u"...", "unnamed-computer.txt"},
               {u".hidden", "hidden.txt"}};
  for (const auto& c : cases) {
    kernel.computer_name = c.name;
    PrecheckEngine engine(Services());
    EXPECT_EQ(engine.Report.Path, dir.Path() / c.file);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / c.file)) << c.file;
  }
}

// Each slash becomes an underscore, giving ".._.._etc_evil", and then the leading dots go, which
// leaves "_.._etc_evil". The dots in the middle are harmless without a separator.
TEST_F(EngineTest, SeparatorsInTheComputerNameNeverLeaveTheProgramFolder) {
  kernel.computer_name = u"../../etc/evil";
  PrecheckEngine engine(Services());
  EXPECT_EQ(engine.Report.Path, dir.Path() / "_.._etc_evil.txt");
}

// Both the report and the configuration are located from the program's path, so losing it costs
// both.
TEST_F(EngineTest, NoProgramPathMeansNoReportAndNoConfiguration) {
  kernel.executable.reset();
  PrecheckEngine engine(Services());
  EXPECT_FALSE(engine.Report.File.IsOpen());
  EXPECT_TRUE(engine.Report.Path.empty());
  EXPECT_EQ(engine.ResultCode, result::kConfigUnavailable);
  std::filesystem::path ignored;
  EXPECT_EQ(engine.BuildReportPath(ignored), result::kReportPathFailed);
}

TEST_F(EngineTest, UnwritableFolderLeavesTheReportClosedAndTheScanUsable) {
  // Not even root may create files in /proc, so this holds in CI too.
  kernel.executable = "/proc/orx-precheck";
  PrecheckEngine engine(Services());
  EXPECT_FALSE(engine.Report.File.IsOpen());
  // The path is kept even though the file could not be opened.
  EXPECT_EQ(engine.Report.Path, std::filesystem::path("/proc/TESTPC.txt"));
  // Writing to a closed report has to be a silent no-op, since the checks write without asking
  // first.
  engine.Report.File << "nothing reaches a file" << kEndLine;
}

// The three status lines are optional one by one: here the details control stays unset while the
// others are connected, and setting or clearing must skip just that one.
TEST_F(EngineTest, StatusLinesAreSkippedWithoutReferencesAndSetWithThem) {
  PrecheckEngine engine(Services());
  engine.Screen.SetHeading(u"nobody listens");
  testing::RecordingWindow window;
  engine.Screen.HeadingLine = &window.Text(ControlId::kHeadingLine);
  engine.Screen.ResultLine = &window.Text(ControlId::kResultLine);
  engine.Screen.SetHeading(u"heading");
  engine.Screen.SetResult(u"result");
  engine.Screen.SetDetails(u"no details control");
  EXPECT_EQ(window.lines[ControlId::kHeadingLine].text, u"heading");
  EXPECT_EQ(window.lines[ControlId::kResultLine].text, u"result");
  engine.Screen.ClearStatusLines();
  EXPECT_EQ(window.lines[ControlId::kHeadingLine].text, u"");
}

}  // namespace
}  // namespace orx
