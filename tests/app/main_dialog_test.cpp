/*
 * Drives the dialog against a recording window and a fake machine, and checks what the user is
 * shown at start-up and once a scan is pressed. Each test prepares the folder, the machine and the
 * fake server first, because OnInitDialog() acts on them: it either returns a refusal or fills the
 * window. OnScanSystem() then starts a scan that runs beside the test, so WaitForCurrentScan()
 * comes before its results are read. The last test goes one level up and runs the application with
 * a front end that records whether the dialog was reached.
 */
#include "app/main_dialog.h"

#include <gtest/gtest.h>

#include "app/prerequisite_check_app.h"
#include "base/wide_text.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

class MainDialogTest : public testing::ProgramFolderTest {
 protected:
  // Throws when nothing was ever recorded for the control, which fails the test. It takes no lock,
  // so it is meant for moments when no scan is writing to the window.
  std::u16string Line(ControlId id) { return window.lines.at(id).text; }
  testing::RecordingWindow window;
};

// The model field keeps the blanks that pad it to 40 characters.
const std::u16string kSmartBlock =
    u"\r\n\t\t\t\tSMART DATA\r\n\n\t Hard Disk Model\t\t\t:\tEXAMPLE SSD 500GB" +
    std::u16string(23, u' ') +
    u"\r\n\t Hard Disk FirmWare\t\t:\t1B2QEXM7\r\n\t Hard Disk Temperature\t\t:\t38 (\u00B0C)"
    u"\r\n\t Hard Disk Total Power On Hours\t:\t1234(Remaining Hours : 42566)"
    u"\r\n\t Bad Sector Remapped Count\t:\t0";

TEST_F(MainDialogTest, StartsIdleWithTheDiskSummaryAndKeepsTheLastReport) {
  // An empty [OS] section is enough to get past the configuration gate and sets no requirement.
  dir.Write("OrxConfig.ini", "[OS]\n");
  dir.Write("TESTPC.txt", "report of an earlier run");
  CORXPrerequisitCheckAppDlg dialog(window, Services());
  EXPECT_EQ(dialog.OnInitDialog(), std::nullopt);
  EXPECT_EQ(Line(ControlId::kHeadingLine), u"Tool is ready for use..");
  EXPECT_EQ(Line(ControlId::kDetailsText),
            kSmartBlock + u"\r\n\r\n\r\nClick Scan System to start system scan");
  EXPECT_EQ(Line(ControlId::kResultLine), u"");
  EXPECT_FALSE(window.bar.visible);
  EXPECT_FALSE(window.buttons.at(ControlId::kStop).enabled);
  EXPECT_TRUE(window.buttons.at(ControlId::kScanSystem).enabled);
  EXPECT_TRUE(window.presented);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_FALSE(dialog.PowerOnHoursWarning());
  EXPECT_EQ(window.about_items, std::vector<std::u16string>{u"&About ORXPrerequisitCheckApp..."});
  // Start-up creates no engine, and the report on the disk is still the earlier one: looking at
  // the window must not cost the user the last result.
  EXPECT_FALSE(dialog.HasEngine());
  EXPECT_EQ(testing::ReadBytes(ReportPath()), "report of an earlier run");

  // A scan replaces it from its first line.
  dialog.OnScanSystem();
  dialog.WaitForCurrentScan();
  // Searching backwards from position 0 can match at the very start only, so this also proves that
  // nothing of the old report is left in front.
  EXPECT_EQ(Report().rfind("\r\r\nCollecting System Information\r\n", 0), 0U) << Report();
}

TEST_F(MainDialogTest, UsedUpPowerOnHoursShowAWarningInRedUntilTheNextScan) {
  dir.Write("OrxConfig.ini", "[OS]\n");
  // Attribute 9 holds the power-on hours and 194 the temperature. The summary above counts 1234
  // hours used and 42566 remaining, 43800 in all, so 44000 leaves none. The 101 degrees are too
  // many to be believed.
  machine.drives.drives[0].smart = testing::SmartPage({{9, 44000}, {194, 101}});
  CORXPrerequisitCheckAppDlg dialog(window, Services());
  ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"WARNING: The total Power-on hours of the hard disk is completed. It is recommended "
            u"not to install ORX 1.2.2.1 client, as your hard disk may encounter some problem.");
  EXPECT_TRUE(dialog.PowerOnHoursWarning());
  EXPECT_TRUE(window.result_warning);
  // An unbelievable temperature replaces the figures, but the warning stays.
  EXPECT_EQ(Line(ControlId::kDetailsText),
            u"\r\n\r\nUnable to Get SMART DATA \r\n\r\n\r\nClick Scan System to start system scan");

  dialog.OnScanSystem();
  // Looked at before the wait on purpose: pressing the button takes the warning away, not the end
  // of the scan.
  EXPECT_FALSE(dialog.PowerOnHoursWarning());
  EXPECT_FALSE(window.result_warning);
  dialog.WaitForCurrentScan();
}

TEST_F(MainDialogTest, OldSystemIsRefusedBeforeAnythingIsWritten) {
  // No requirements file exists in this test either, and still the refusal names the system. The
  // version gate therefore comes before the configuration gate.
  version.modern = false;
  CORXPrerequisitCheckAppDlg dialog(window, Services());
  EXPECT_EQ(dialog.OnInitDialog(), StartupRefusal::kSystemTooOld);
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text, u"Application is Not Supported On This version ");
  EXPECT_EQ(window.messages[0].caption, u"ORX Pre Requisite Check ");
  EXPECT_FALSE(std::filesystem::exists(ReportPath()));
  EXPECT_FALSE(window.presented);
}

TEST_F(MainDialogTest, MissingConfigurationIsRefusedAndWritesNoReport) {
  CORXPrerequisitCheckAppDlg dialog(window, Services());
  EXPECT_EQ(dialog.OnInitDialog(), StartupRefusal::kNoConfiguration);
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text, u"Application is Unable to Load Configuration File...");
  EXPECT_FALSE(std::filesystem::exists(ReportPath()));
  EXPECT_FALSE(window.presented);
}

TEST_F(MainDialogTest, EmptyStringTableShowsTheFallbacksAndNoAboutItem) {
  dir.Write("OrxConfig.ini", "[OS]\n");
  machine.drives.mask = 0;  // no drives: the summary says so
  const EmptyStringTable empty;
  CORXPrerequisitCheckAppDlg dialog(window, Services(empty));
  EXPECT_EQ(dialog.OnInitDialog(), std::nullopt);
  EXPECT_TRUE(window.about_items.empty());
  // The fallback ends in a full stop and the text from the string table does not, which shows
  // where this one came from.
  EXPECT_EQ(
      Line(ControlId::kDetailsText),
      u"\r\n\r\nUnable to Get SMART DATA \r\n\r\n\r\nClick Scan System to start system scan.");

  // A window of its own, so that the messages of the refused dialog are not mixed with what the
  // first one recorded.
  testing::RecordingWindow refused;
  version.modern = false;
  CORXPrerequisitCheckAppDlg old_system(refused, Services(empty));
  EXPECT_EQ(old_system.OnInitDialog(), StartupRefusal::kSystemTooOld);
  EXPECT_EQ(refused.messages.at(0).caption, u"ORX Pre Requisite Check ");
}

// The window says in its own words why the local file is used, at start-up and after
// the scan's own download; the terminal's line with the address goes with it.
TEST_F(MainDialogTest, AFailedDownloadIsNoticedAtStartUpAndAfterTheScansDownload) {
  dir.Write("OrxConfig.ini", "[OS]\n");
  const std::u16string caption = u"ORX Pre Requisite Check ";
  // The status counts just when the server is reachable; the rows without an answer leave it at 0.
  struct Case {
    bool reachable;
    HttpOutcome outcome;
    int status;
    std::u16string reason;
  };
  // The first two never get an answer. The third completes as a transfer, but its status 404 has
  // to count as a failed download all the same.
  for (const Case& failure : {
           Case{false, HttpOutcome::kCancelled, 0, u"cancelled"},
           Case{false, HttpOutcome::kCertificateRejected, 0, u"bad certificate"},
           Case{true, HttpOutcome::kCompleted, 404, u"status 404"},
       }) {
    http.reachable = failure.reachable;
    http.unreachable_outcome = failure.outcome;
    http.status = failure.status;
    testing::RecordingWindow shown;
    CORXPrerequisitCheckAppDlg dialog(shown, Services());
    ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
    const std::u16string text = u"The requirements file could not be downloaded: " +
                                failure.reason + u".\n\nThe local OrxConfig.ini is used.";
    // There are two channels: download_notices holds the window's wording without the address, and
    // notices holds the terminal's line with it.
    ASSERT_EQ(shown.download_notices.size(), 1U) << WideToUtf8(failure.reason);
    EXPECT_EQ(shown.download_notices[0].text, text);
    EXPECT_EQ(shown.download_notices[0].caption, caption);
    EXPECT_EQ(shown.notices.at(0),
              u"The requirements file could not be downloaded from "
              u"http://config.test/OrxConfig.ini: " +
                  failure.reason + u". The local OrxConfig.ini is used.");
    dialog.OnScanSystem();
    dialog.WaitForCurrentScan();
    // The scan downloads again by itself, so the same failure is told a second time. It is no
    // refusal, hence no message box.
    ASSERT_EQ(shown.download_notices.size(), 2U) << WideToUtf8(failure.reason);
    EXPECT_EQ(shown.download_notices[1].text, text);
    EXPECT_TRUE(shown.messages.empty());
  }

  // A good download, and no download at all, say nothing.
  http.reachable = true;
  // Undoes the 404 that the last case of the loop left in the shared fake server.
  http.status = 200;
  http.body = "[OS]\r\nOSSupported=served\r\n";
  http.content_length = http.body.size();
  testing::RecordingWindow good;
  CORXPrerequisitCheckAppDlg dialog(good, Services());
  ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
  dialog.OnScanSystem();
  dialog.WaitForCurrentScan();
  EXPECT_TRUE(good.download_notices.empty());
  // Other notices are allowed here, so just the ones that begin like a failed download count
  // against the test.
  for (const std::u16string& notice : good.notices) {
    EXPECT_FALSE(notice.starts_with(u"The requirements file could not be downloaded"))
        << WideToUtf8(notice);
  }
}

// Stands in for the user interface. The values 1, 42 and 43 differ, so the exit code alone tells
// whether the dialog ran or which refusal was given.
class RecordingFrontEnd final : public FrontEnd {
 public:
  MainWindow& Window() override { return window; }
  int RunModal(DialogCommands& /*dialog*/) override {
    ran = true;
    return 1;
  }
  int ExitCodeFor(StartupRefusal refusal) override {
    return refusal == StartupRefusal::kNoConfiguration ? 42 : 43;
  }
  testing::RecordingWindow window;
  bool ran = false;
};

TEST_F(MainDialogTest, TheApplicationRunsTheDialogOnlyWhenTheGatesPass) {
  RecordingFrontEnd refused;
  // The folder has no requirements file yet, so the application ends with the code for that
  // refusal and never opens the dialog.
  EXPECT_EQ(CORXPrerequisitCheckAppApp(Services()).Run(refused), 42);
  EXPECT_FALSE(refused.ran);

  dir.Write("OrxConfig.ini", "[OS]\n");
  RecordingFrontEnd accepted;
  EXPECT_EQ(CORXPrerequisitCheckAppApp(Services()).Run(accepted), 1);
  EXPECT_TRUE(accepted.ran);
}

}  // namespace
}  // namespace orx
