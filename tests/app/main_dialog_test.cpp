#include "app/main_dialog.h"

#include <gtest/gtest.h>

#include "app/prerequisite_check_app.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

class MainDialogTest : public testing::ProgramFolderTest {
 protected:
  std::u16string Line(ControlId id) { return window.lines[id].text; }
  testing::RecordingWindow window;
};

TEST_F(MainDialogTest, StartsIdleWithAnEmptyReportBesideTheProgram) {
  dir.Write("OrxConfig.ini", "[OS]\n");
  dir.Write("TESTPC.txt", "report of an earlier run");
  CORXPrerequisitCheckAppDlg dialog(window, App());
  EXPECT_EQ(dialog.OnInitDialog(), std::nullopt);
  EXPECT_EQ(Line(ControlId::kHeadingLine), u"Tool is ready for use..");
  EXPECT_EQ(Line(ControlId::kDetailsText), u"\r\n\r\n\r\nClick Scan System to start system scan");
  EXPECT_EQ(Line(ControlId::kResultLine), u"");
  EXPECT_FALSE(window.bar.visible);
  EXPECT_FALSE(window.buttons[ControlId::kStop].enabled);
  EXPECT_TRUE(window.buttons[ControlId::kScanSystem].enabled);
  EXPECT_TRUE(window.presented);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.about_items, std::vector<std::u16string>{u"&About ORXPrerequisitCheckApp..."});
  EXPECT_EQ(dialog.CurrentEngine(), nullptr);
  EXPECT_EQ(testing::ReadBytes(ReportPath()), "");
}

TEST_F(MainDialogTest, OldSystemIsRefusedBeforeAnythingIsWritten) {
  version.modern = false;
  CORXPrerequisitCheckAppDlg dialog(window, App());
  EXPECT_EQ(dialog.OnInitDialog(), 0);
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text, u"Application is Not Supported On This version ");
  EXPECT_EQ(window.messages[0].caption, u"ORX Pre Requisite Check ");
  EXPECT_FALSE(std::filesystem::exists(ReportPath()));
  EXPECT_FALSE(window.presented);
}

TEST_F(MainDialogTest, MissingConfigurationIsRefusedAndLeavesTheEmptyReport) {
  CORXPrerequisitCheckAppDlg dialog(window, App());
  EXPECT_EQ(dialog.OnInitDialog(), 0);
  ASSERT_EQ(window.messages.size(), 1U);
  EXPECT_EQ(window.messages[0].text, u"Application is Unable to Load Configuration File...");
  EXPECT_EQ(testing::ReadBytes(ReportPath()), "");
  EXPECT_FALSE(window.presented);
}

TEST_F(MainDialogTest, EmptyStringTableShowsTheFallbacksAndNoAboutItem) {
  dir.Write("OrxConfig.ini", "[OS]\n");
  const EmptyStringTable empty;
  AppServices services = App();
  AppServices without_table{services.kernel,       services.http,    empty,
                            services.pauser,       services.version, services.config_file_url,
                            services.report_locale};
  CORXPrerequisitCheckAppDlg dialog(window, without_table);
  EXPECT_EQ(dialog.OnInitDialog(), std::nullopt);
  EXPECT_TRUE(window.about_items.empty());
  EXPECT_EQ(Line(ControlId::kDetailsText), u"\r\n\r\n\r\nClick Scan System to start system scan.");

  testing::RecordingWindow refused;
  version.modern = false;
  CORXPrerequisitCheckAppDlg old_system(refused, without_table);
  EXPECT_EQ(old_system.OnInitDialog(), 0);
  EXPECT_EQ(refused.messages.at(0).caption, u"ORX Pre Requisite Check ");
}

class RecordingFrontEnd final : public FrontEnd {
 public:
  MainWindow& Window() override { return window; }
  int RunModal(CORXPrerequisitCheckAppDlg& /*dialog*/) override {
    ran = true;
    return 1;
  }
  testing::RecordingWindow window;
  bool ran = false;
};

TEST_F(MainDialogTest, TheApplicationRunsTheDialogOnlyWhenTheGatesPass) {
  RecordingFrontEnd refused;
  EXPECT_EQ(CORXPrerequisitCheckAppApp(App()).Run(refused), 0);
  EXPECT_FALSE(refused.ran);

  dir.Write("OrxConfig.ini", "");
  RecordingFrontEnd accepted;
  EXPECT_EQ(CORXPrerequisitCheckAppApp(App()).Run(accepted), 1);
  EXPECT_TRUE(accepted.ran);
}

}  // namespace
}  // namespace orx
