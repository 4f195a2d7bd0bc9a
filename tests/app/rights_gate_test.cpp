// The dialog without administrator rights: refuse, offer to run again with them, or scan
// anyway when the user asked to, and then never pass what could not be read.
#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "app/prerequisite_check_app.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

// Gives one exit code, 103, for any refusal and keeps the reasons in a list, so a test can check
// both the code and the cause.
class RefusalFrontEnd final : public FrontEnd {
 public:
  MainWindow& Window() override { return window; }
  int RunModal(DialogCommands& /*dialog*/) override { return 1; }
  int ExitCodeFor(StartupRefusal refusal) override {
    refusals.push_back(refusal);
    return 103;
  }
  testing::RecordingWindow window;
  std::vector<StartupRefusal> refusals;
};

class RightsGateTest : public testing::ProgramFolderTest {
 protected:
  // With a requirements file in place, a refusal in these tests comes from the missing rights and
  // not from the configuration gate.
  RightsGateTest() { dir.Write("OrxConfig.ini", "[OS]\n"); }
  int Run(bool allow_unprivileged = false) {
    return CORXPrerequisitCheckAppApp(Services(), nullptr, {&rights, allow_unprivileged})
        .Run(front_end);
  }
  testing::FakeRights rights;
  RefusalFrontEnd front_end;
};

TEST_F(RightsGateTest, WithoutRightsTheUserIsAskedAndRefusedWhenNotRunAgain) {
  // No, or a dismissed authentication: message 117, before any download or report.
  for (const bool yes : {false, true}) {
    RefusalFrontEnd refused;
    refused.window.answer_yes = yes;
    EXPECT_EQ(CORXPrerequisitCheckAppApp(Services(), nullptr, {&rights, false}).Run(refused), 103);
    EXPECT_EQ(refused.refusals,
              std::vector<StartupRefusal>{StartupRefusal::kNoAdministratorRights});
    ASSERT_EQ(refused.window.questions.size(), 1U);
    ASSERT_EQ(refused.window.messages.size(), 1U);
    EXPECT_EQ(refused.window.messages[0].text,
              u"Login with administrative rights and run System scan again.");
    EXPECT_FALSE(refused.window.presented);
  }
  // One attempt over both turns: a no must not start anything.
  EXPECT_EQ(rights.runs, 1);
  EXPECT_TRUE(http.requested_urls.empty());
  EXPECT_FALSE(std::filesystem::exists(ReportPath()));
}

TEST_F(RightsGateTest, WhatTheSystemLacksToRunAgainIsSaidBeforeTheMessage) {
  front_end.window.answer_yes = true;
  rights.why_not = u"pkexec is not installed.";
  EXPECT_EQ(Run(), 103);
  ASSERT_EQ(front_end.window.messages.size(), 1U);
  // The reason comes first, then an empty line, then the usual message, all in one box.
  EXPECT_EQ(front_end.window.messages[0].text,
            u"pkexec is not installed.\n\nLogin with administrative rights and run System scan "
            u"again.");
}

TEST_F(RightsGateTest, TheInstanceRunWithRightsGivesTheExitCode) {
  front_end.window.answer_yes = true;
  rights.exit_code_with_rights = 44;
  // The 44 is passed on unchanged. This instance adds no refusal or message, since the other one
  // has already dealt with the user.
  EXPECT_EQ(Run(), 44);
  EXPECT_TRUE(front_end.refusals.empty());
  EXPECT_TRUE(front_end.window.messages.empty());
}

TEST_F(RightsGateTest, WithRightsOrWhenAskedToScanAnywayNothingIsAsked) {
  rights.held = true;
  // The 1 is what RunModal() returns, so it proves that the dialog was reached.
  EXPECT_EQ(Run(), 1);
  rights.held = false;
  EXPECT_EQ(Run(true), 1);
  EXPECT_TRUE(front_end.window.questions.empty());
  EXPECT_TRUE(front_end.refusals.empty());
}

TEST_F(RightsGateTest, AnUnprivilegedScanOfALegacyBiosPcFailsOnTheUnreadDisk) {
  // What an ordinary user's scan sees: no sector 0, no SMART data.
  machine.drives.sectors.clear();
  // The requirements file sets no rule for disks, yet the scan must end with kMbrUnreadable: a
  // disk that could not be read is not taken as one that passed.
  machine.drives.drives.clear();
  testing::RecordingWindow window;
  CORXPrerequisitCheckAppDlg dialog(window, Services(), nullptr, {&rights, true});
  ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kMbrUnreadable);
  dialog.WaitForScanThreads();
  EXPECT_NE(window.lines.at(ControlId::kDetailsText)
                .text.find(u"Unable to read the  master boot "
                           u"record (MBR) of hard disk."),
            std::u16string::npos);
  // The report has to carry the same failure as the window, with its code 5.
  EXPECT_NE(Report().find("Error: 5"), std::string::npos);
}

}  // namespace
}  // namespace orx
