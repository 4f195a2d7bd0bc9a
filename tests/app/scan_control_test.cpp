#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

#include "app/main_dialog.h"
#include "base/wide_text.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

// A download that is held until it is cancelled or let go, as behind a silent proxy.
class HeldDownload final : public HttpClient, public HttpCancellation {
 public:
  explicit HeldDownload(HttpClient& answer) : answer_(answer) {}
  HttpOutcome Get(const HttpRequest& request, HttpResponseSink& sink) override {
    // Held in the middle of the body: the download target is open on the disk.
    if (hold_after_status && !sink.OnStatus(200, std::uint64_t{1000})) {
      return HttpOutcome::kRefusedBySink;
    }
    {
      std::unique_lock lock(mutex_);
      held_ = hold_;
      changed_.notify_all();
      // Bounded, so that a test of code that waits for the download fails instead of hanging.
      changed_.wait_for(lock, std::chrono::seconds(5), [this] { return cancelled_ || !hold_; });
      held_ = false;
      if (cancelled_ || hold_after_status) {
        return HttpOutcome::kCancelled;
      }
    }
    return answer_.Get(request, sink);
  }
  void Cancel() override {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
  }
  void Resume() override {
    const std::lock_guard lock(mutex_);
    cancelled_ = false;
  }
  void Hold(bool hold) {
    const std::lock_guard lock(mutex_);
    hold_ = hold;
    changed_.notify_all();
  }
  // Whether a request is being held now, waiting at most a few seconds for one.
  bool HoldingARequest() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(3), [this] { return held_; });
  }
  bool hold_after_status = false;

 private:
  HttpClient& answer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_ = false;
  bool held_ = false;
  bool cancelled_ = false;
};

class ScanControlTest : public testing::ProgramFolderTest {
 protected:
  ScanControlTest() { dir.Write("OrxConfig.ini", "[VOLUME]\nFSSupported=NTFS\n"); }

  CORXPrerequisitCheckAppDlg& StartedDialog() {
    dialog_ = std::make_unique<CORXPrerequisitCheckAppDlg>(window, Services());
    EXPECT_EQ(dialog_->OnInitDialog(), std::nullopt);
    return *dialog_;
  }
  std::u16string Line(ControlId id) {
    const std::lock_guard lock(window.ui_mutex);
    return window.lines.at(id).text;
  }
  bool Enabled(ControlId id) {
    const std::lock_guard lock(window.ui_mutex);
    return window.buttons.at(id).enabled;
  }

  testing::RecordingWindow window;
  std::unique_ptr<CORXPrerequisitCheckAppDlg> dialog_;
};

TEST_F(ScanControlTest, PassingScanEndsWithTheSuccessTextsAndRestoredButtons) {
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  // The buttons while the scan runs, seen from inside its first pause (without pauses the
  // scan may be over before this thread could look).
  bool scan_enabled = true;
  bool stop_enabled = false;
  bool progress_shown = false;
  pauser.run_at_pause = 2;  // pause 1 is the press's own half second
  pauser.during_pause = [&] {
    scan_enabled = Enabled(ControlId::kScanSystem);
    stop_enabled = Enabled(ControlId::kStop);
    const std::lock_guard lock(window.ui_mutex);
    progress_shown = window.bar.visible;
  };
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kAllChecksPassed);
  EXPECT_FALSE(scan_enabled);
  EXPECT_TRUE(stop_enabled);
  EXPECT_TRUE(progress_shown);
  dialog.WaitForScanThreads();

  EXPECT_EQ(Line(ControlId::kHeadingLine),
            u"ORX 1.2.2.1 Client System requirements scan completed.");
  EXPECT_EQ(Line(ControlId::kDetailsText),
            u"You are good to go. System meets requirements for installing ORX 1.2.2.1 Client.");
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"Report generated and it is available in the current working directory.");
  EXPECT_TRUE(Enabled(ControlId::kScanSystem));
  EXPECT_FALSE(Enabled(ControlId::kStop));
  EXPECT_FALSE(window.bar.visible);
  // Inventory steps 0 to 100, then the positions after each passing check.
  const std::vector<int> after_checks{0, 5, 10, 15, 20, 25, 25, 30, 35, 67, 100};
  const std::vector<int>& seen = window.bar.positions;
  ASSERT_GE(seen.size(), after_checks.size());
  EXPECT_EQ(
      std::vector<int>(seen.end() - static_cast<std::ptrdiff_t>(after_checks.size()), seen.end()),
      after_checks);
  // The program's own pauses: half a second after the press, the collection's seven
  // seconds, two seconds after each check, 10 ms per hotfix and 50 ms per program.
  EXPECT_EQ(pauser.pauses.front(), std::chrono::milliseconds(500));
}

TEST_F(ScanControlTest, TheScansDownloadLeavesTheWindowAnsweringAndStopEndsIt) {
  HeldDownload download(http);
  EngineServices services = Services();
  CORXPrerequisitCheckAppDlg dialog(
      window, {services.kernel, download, services.strings, services.pauser, services.version,
               services.records, services.software, services.drives, services.firmware,
               services.config_file_url, services.report_locale});
  ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
  dialog.SetDownloadCancellation(&download);

  download.Hold(true);
  const std::size_t startup_notices = window.download_notices.size();
  dialog.OnScanSystem();  // returns while the download is still held
  ASSERT_TRUE(download.HoldingARequest());
  EXPECT_EQ(Line(ControlId::kHeadingLine), u"Downloading the requirements file ...");
  EXPECT_EQ(Line(ControlId::kDetailsText), u"from http://config.test/OrxConfig.ini");
  EXPECT_FALSE(Enabled(ControlId::kScanSystem));
  EXPECT_TRUE(Enabled(ControlId::kStop));
  dialog.OnStop();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kStopped);
  dialog.WaitForScanThreads();
  EXPECT_EQ(Line(ControlId::kDetailsText), u"Stop button has been pressed... Please restart scan.");
  // Nothing was written yet: no report is announced, and View Report says it is empty.
  EXPECT_EQ(Report(), "");
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"No report was written: the scan was stopped before it began.");
  EXPECT_TRUE(Enabled(ControlId::kScanSystem));
  EXPECT_FALSE(Enabled(ControlId::kStop));
  EXPECT_EQ(window.download_notices.size(), startup_notices) << "a stop needs no notice";

  // The stop gave up on that one download only: the next scan downloads and runs through.
  download.Hold(false);
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kAllChecksPassed);
  dialog.WaitForScanThreads();
  EXPECT_EQ(http.requested_urls.size(), 2U);  // start-up and the second scan
}

// Exit, Esc or the close button while the scan's download has its copy open: the copy is
// removed before the process ends instead of staying beside the program.
TEST_F(ScanControlTest, EndingDuringTheScansDownloadLeavesNoDownloadedCopy) {
  HeldDownload download(http);
  EngineServices services = Services();
  CORXPrerequisitCheckAppDlg dialog(
      window, {services.kernel, download, services.strings, services.pauser, services.version,
               services.records, services.software, services.drives, services.firmware,
               services.config_file_url, services.report_locale});
  ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
  dialog.SetDownloadCancellation(&download);
  download.Hold(true);
  download.hold_after_status = true;
  dialog.OnScanSystem();
  ASSERT_TRUE(download.HoldingARequest());
  const std::filesystem::path copy = dir.Path() / "downloaded_orxConfig.ini";
  ASSERT_TRUE(std::filesystem::exists(copy));
  dialog.OnEnding();
  EXPECT_FALSE(std::filesystem::exists(copy));
  dialog.WaitForScanThreads();
}

TEST_F(ScanControlTest, PassWithWarningsAppendsThemToTheDetails) {
  dir.Write("OrxConfig.ini", "[BIOS]\nUEFIBOOTLoaderWarning=5CG1234XYZ\n");
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kAllChecksPassed);
  dialog.WaitForScanThreads();
  EXPECT_EQ(Line(ControlId::kDetailsText),
            u"You are good to go. System meets requirements for installing ORX 1.2.2.1 Client."
            u"\r\n\n\n WARNINGS : \r\n\r\nUefi BootLoader Warning: 5CG1234XYZ\n");
}

TEST_F(ScanControlTest, FailureShowsTheDetailAndTheCodesMessage) {
  machine.Cpu().Set(u"Architecture", std::int32_t{5});
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kCpuArm);
  dialog.WaitForScanThreads();
  EXPECT_EQ(Line(ControlId::kHeadingLine),
            u"ORX 1.2.2.1 Client System requirements scan completed.");
  EXPECT_EQ(Line(ControlId::kDetailsText),
            u"ORX 1.2.2.1 client cannot be installed on this system as it does not meet hardware"
            u"\r\nor software requirements.\n\nCPU Test FAIL With Error Code: 35\n\nIncompatible "
            u"CPU. Refer user documentation for more information about supported hardware.");
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"Report generated and is available in the current working directory.");
}

TEST_F(ScanControlTest, FailureWithoutAMessageEndsAfterTheTwoNewlines) {
  machine.software.default_readable = false;  // code 7, which has no message
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kUninstallKeyUnreadable);
  dialog.WaitForScanThreads();
  EXPECT_EQ(Line(ControlId::kDetailsText),
            u"ORX 1.2.2.1 client cannot be installed on this system as it does not meet hardware"
            u"\r\nor software requirements.\n\n\n\n");
}

TEST_F(ScanControlTest, StopDuringTheCollectionPassesThroughTheThreeScreens) {
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  machine.records.before_enumerate = [&](std::u16string_view class_name) {
    if (class_name == u"Win32_BIOS") {
      dialog.OnStop();  // as if the user pressed Stop while the BIOS was being read
    }
  };
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kStopped);
  dialog.WaitForScanThreads();

  const auto& headings = window.lines.at(ControlId::kHeadingLine).history;
  const std::vector<std::u16string> last_three(headings.end() - 3, headings.end());
  EXPECT_EQ(last_three, (std::vector<std::u16string>{u"Stop Button Triggered... ",
                                                     u"Configuration File Loaded Successfully...",
                                                     u"Stop Button Triggered... "}));
  EXPECT_EQ(Line(ControlId::kDetailsText), u"Stop button has been pressed... Please restart scan.");
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"Report generated and is available in the current working directory.");
  // The collection ended right after the BIOS walk: the OS step was never announced.
  const std::string report = testing::ReadBytes(ReportPath());
  EXPECT_NE(report.find("Collecting BIOS Information"), std::string::npos);
  EXPECT_EQ(report.find("Collecting OS Information"), std::string::npos);
}

TEST_F(ScanControlTest, ASupersededScanNeverTouchesTheNewScreenOrReport) {
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  std::promise<void> first_scan_paused;
  std::promise<void> release_first_scan;
  std::shared_future<void> released = release_first_scan.get_future().share();
  // Pause 1 is the press's half second; pause 2 is the first scan's first pause.
  pauser.run_at_pause = 2;
  pauser.during_pause = [&] {
    first_scan_paused.set_value();
    released.wait();
  };
  dialog.OnScanSystem();
  first_scan_paused.get_future().wait();
  dialog.OnStop();
  dialog.OnScanSystem();  // one second after Stop, while the first scan is still inside
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kAllChecksPassed);

  release_first_scan.set_value();
  dialog.WaitForScanThreads();
  EXPECT_EQ(Line(ControlId::kHeadingLine),
            u"ORX 1.2.2.1 Client System requirements scan completed.");
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"Report generated and it is available in the current working directory.");
  const std::string report = testing::ReadBytes(ReportPath());
  EXPECT_EQ(report.find("Collecting System Information"),
            report.rfind("Collecting System Information"));
  EXPECT_NE(report.find("System is ready to Install ORX 1.2.2.1 Client  "), std::string::npos);
}

TEST_F(ScanControlTest, EnterPressesStopDuringAScanAndScanSystemAfterIt) {
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  std::optional<ControlId> focus_during_scan;
  pauser.run_at_pause = 2;
  pauser.during_pause = [&] {
    const std::lock_guard lock(window.ui_mutex);
    focus_during_scan = window.focus;
  };
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kAllChecksPassed);
  dialog.WaitForScanThreads();
  EXPECT_EQ(focus_during_scan, ControlId::kStop);
  EXPECT_EQ(window.focus, ControlId::kScanSystem);
}

TEST_F(ScanControlTest, AReportThatCouldNotBeWrittenIsNeverAnnounced) {
  std::filesystem::create_directory(ReportPath());  // nothing can be created in its place
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kAllChecksPassed);
  dialog.WaitForScanThreads();
  EXPECT_FALSE(dialog.CurrentReportWritten());
  // With the system's reason, in its own words ("Is a directory" on Linux).
  const std::u16string result = Line(ControlId::kResultLine);
  EXPECT_TRUE(
      result.starts_with(u"The report could not be written to " + ReportPath().u16string() + u": "))
      << WideToUtf8(result);
  EXPECT_EQ(Line(ControlId::kDetailsText),
            u"You are good to go. System meets requirements for installing ORX 1.2.2.1 Client.");
}

TEST_F(ScanControlTest, TooLittleMemoryStatesTheConfiguredMinimum) {
  dir.Write("OrxConfig.ini", "[RAM]\nRAMMinSizeSupported=8589934592\n");
  machine.System().Set(u"TotalPhysicalMemory", std::u16string(u"4294967296"));
  CORXPrerequisitCheckAppDlg& dialog = StartedDialog();
  dialog.OnScanSystem();
  EXPECT_EQ(dialog.WaitForCurrentScan(), result::kSystemMemoryTooSmall);
  dialog.WaitForScanThreads();
  const std::u16string details = Line(ControlId::kDetailsText);
  EXPECT_TRUE(details.ends_with(u"Insufficient RAM. 8192 MB minimum RAM required."))
      << WideToUtf8(details);
}

}  // namespace
}  // namespace orx
