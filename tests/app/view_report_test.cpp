/*
 * Checks that ViewReport shows the text file named after the computer in the executable's folder,
 * and uses a message box when that report is missing, empty or cannot be shown. The fixture
 * supplies a recording window and a recording viewer, so a test arranges the kernel's answers and
 * the files, asks for the report, then reads which paths were shown and which messages appeared.
 * One test takes the longer way through the dialog's OnViewReport instead of calling ViewReport
 * directly.
 */
#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "app/report_viewer.h"
#include "support/engine_fixture.h"
#include "support/recording_viewer.h"

namespace orx {
namespace {

class ViewReportTest : public testing::ProgramFolderTest {
 protected:
  testing::RecordingWindow window;
  testing::RecordingViewer viewer;
};

TEST_F(ViewReportTest, OpensTheReportNamedAfterTheComputerEvenInAFolderWithBlanks) {
  const testing::TempDir spaced;
  std::filesystem::create_directory(spaced.Path() / "program files");
  // The report's folder comes from the executable's path, so moving the executable here moves the
  // expected report with it, out of the fixture's own folder.
  kernel.executable = spaced.Path() / "program files" / "orx-precheck";
  kernel.computer_name = u"OFFICE-PC";
  const std::filesystem::path report = spaced.Path() / "program files" / "OFFICE-PC.txt";
  spaced.Write("program files/OFFICE-PC.txt", "a report\r\n");

  ViewReport(kernel, strings, window, viewer);
  ViewReport(kernel, strings, window, viewer);  // each click opens another viewer
  EXPECT_EQ(viewer.shown, (std::vector<std::filesystem::path>{report, report}));
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(ViewReportTest, AMissingReportIsSaidInAMessageBox) {
  dir.Write("OTHER-PC.txt", "another computer's report is not this one's");
  std::filesystem::create_directory(ReportPath());  // a folder is no report either
  ViewReport(kernel, strings, window, viewer);
  EXPECT_TRUE(viewer.shown.empty());
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text,
            u"Unable to open report. Report might not be available or something went wrong.");
  EXPECT_EQ(window.messages[0].caption, u"ORX Pre Requisite Check ");
}

// A scan stopped before its first line leaves an empty report; an empty viewer would
// leave the user guessing.
TEST_F(ViewReportTest, AnEmptyReportIsSaidInAMessageBox) {
  dir.Write("TESTPC.txt", "");
  ViewReport(kernel, strings, window, viewer);
  EXPECT_TRUE(viewer.shown.empty());
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text,
            u"The report is empty: the last scan was stopped before it wrote anything.");
}

// Where the desktop has no program for text files, the user learns where the report is.
TEST_F(ViewReportTest, AViewerThatCannotShowTheReportIsSaidWithThePath) {
  dir.Write("TESTPC.txt", "a report\r\n");
  // The viewer still records the path it was asked to show, so both the attempt and the message
  // can be checked.
  viewer.starts = false;
  // The config file has to exist before OnInitDialog, which must return no refusal for the click
  // to count.
  dir.Write("OrxConfig.ini", "[OS]\n");
  CORXPrerequisitCheckAppDlg dialog(window, Services(), &viewer);
  ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
  dialog.OnViewReport();
  // The recordings are read only after the dialog's threads have ended.
  dialog.WaitForScanThreads();
  EXPECT_EQ(viewer.shown, std::vector<std::filesystem::path>{ReportPath()});
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text,
            u"The report could not be opened: no program to show text files could be started "
            u"on this system.\n\nOpen it with a text editor:\n" +
                ReportPath().u16string());
  EXPECT_EQ(window.messages[0].caption, u"ORX Pre Requisite Check ");
}

TEST_F(ViewReportTest, WithoutTheProgramsLocationNothingHappens) {
  // The report's folder cannot be derived without this path, so there is nothing to show and no
  // path to name in a message.
  kernel.executable.reset();
  ViewReport(kernel, strings, window, viewer);
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_TRUE(window.messages.empty());
}

}  // namespace
}  // namespace orx
