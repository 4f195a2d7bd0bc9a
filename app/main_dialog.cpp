#include "app/main_dialog.h"

#include <filesystem>
#include <system_error>

#include "app/report_viewer.h"
#include "app/result_message.h"
#include "base/wide_text.h"
#include "checks/smart_report.h"
#include "config/config_problem_text.h"
#include "platform/worker_calls.h"
#include "report/report_path.h"
#include "report/text_rule.h"

namespace orx {
namespace {

// For front ends that have nothing to show a file with.
class NoTextViewer final : public TextViewer {
 public:
  bool Launch(const std::filesystem::path& /*file*/) override { return false; }
};

// Asked where the platform can start the program again with administrator rights.
constexpr std::u16string_view kRunAgainWithRightsQuestion =
    u"ORX Prerequisite Check reads the disks' boot records and health data, which needs "
    u"administrator rights. Without them the scan cannot tell whether this PC is ready.\n\n"
    u"Start it again with administrator rights?";

constexpr std::u16string_view kScanDownloadHeading = u"Downloading the requirements file ...";

constexpr std::u16string_view kStoppedBeforeReportText =
    u"No report was written: the scan was stopped before it began.";

bool ReportIsEmpty(PrecheckEngine& engine) {
  engine.Report.File.Flush();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(engine.Report.Path, error);
  return !error && size == 0;
}

}  // namespace

CORXPrerequisitCheckAppDlg::CORXPrerequisitCheckAppDlg(MainWindow& window, EngineServices services,
                                                       TextViewer* viewer, RightsGate rights)
    : window_(window), services_(std::move(services)), viewer_(viewer), rights_(rights) {}

CORXPrerequisitCheckAppDlg::~CORXPrerequisitCheckAppDlg() { WaitForScanThreads(); }

std::u16string CORXPrerequisitCheckAppDlg::Text(const NumberedText& text) const {
  return ResolveText(services_.strings, text);
}

std::u16string CORXPrerequisitCheckAppDlg::DownloadingText() const {
  return u"Downloading the requirements file from " + Utf8ToWide(services_.config_file_url) +
         u" ...";
}

void CORXPrerequisitCheckAppDlg::TellDownloadFailure(const PrecheckEngine& engine) const {
  const std::string line =
      DownloadFailureLine(services_.config_file_url, engine.ConfigSource, engine.ConfigLoaded);
  if (line.empty()) {
    return;
  }
  if (!engine.ConfigLoaded) {
    // The message that no configuration could be loaded says the rest.
    window_.ShowNotice(Utf8ToWide(line));
    return;
  }
  std::u16string text = Text(text::kDownloadFailedNotice);
  if (const std::size_t reason = text.find(u"%s"); reason != std::u16string::npos) {
    text.replace(reason, 2, Utf8ToWide(DownloadFailureReason(*engine.ConfigSource.download)));
  }
  const std::u16string caption = Text(text::kAppCaption);
  const std::u16string full_line = Utf8ToWide(line);
  window_.ShowDownloadNotice({text, caption, full_line});
}

void CORXPrerequisitCheckAppDlg::BindStatusControls() {
  window_.Text(ControlId::kHeadingLine).SetText(u"");
  window_.Text(ControlId::kDetailsText).SetText(u"");
  window_.Text(ControlId::kResultLine).SetText(u"");
  window_.Progress().SetVisible(false);
  if (session_) {
    session_->BindControls();
  }
}

std::optional<StartupRefusal> CORXPrerequisitCheckAppDlg::ApplyRightsGate() {
  if (rights_.rights == nullptr || rights_.allow_unprivileged || rights_.rights->Held()) {
    return std::nullopt;
  }
  if (window_.AskYesNo(kRunAgainWithRightsQuestion, Text(text::kAppCaption))) {
    if (const std::optional<int> code = rights_.rights->RunAgainWithRights()) {
      exit_code_with_rights_ = code;
      return StartupRefusal::kRanAgainWithRights;
    }
  }
  // Where the system lacks the means to start the program again, the user learns what to
  // install instead of only being told to log in differently.
  const std::u16string why_not = rights_.rights->WhyNotRunAgain();
  window_.ShowMessage(why_not.empty() ? Text(text::kAdminRightsMessage)
                                      : why_not + u"\n\n" + Text(text::kAdminRightsMessage),
                      Text(text::kAppCaption), MessageIcon::kError);
  return StartupRefusal::kNoAdministratorRights;
}

std::optional<StartupRefusal> CORXPrerequisitCheckAppDlg::OnInitDialog() {
  const std::u16string about = Text(text::kAboutMenuItem);
  if (!about.empty()) {
    window_.AddAboutMenuItem(about);
  }

  // First, as the elevation of a Windows program comes before it starts at all.
  if (const std::optional<StartupRefusal> refused = ApplyRightsGate()) {
    return refused;
  }

  if (!services_.version.IsAtLeast(6, 0, 0)) {
    window_.ShowMessage(Text(text::kOsNotSupported), Text(text::kAppCaption), MessageIcon::kError);
    return StartupRefusal::kSystemTooOld;
  }

  BindStatusControls();
  if (!services_.config_file_url.empty() && services_.http.CanFetch()) {
    // The download may take up to two minutes behind an unresponsive proxy; the user
    // should see what the program is waiting for.
    window_.Text(ControlId::kHeadingLine).SetText(DownloadingText());
  }

  // Start-up builds an engine only to prove that a configuration is there and to read
  // the disks' health. It leaves the last scan's report alone: deleting it here would
  // lose it to a mere start, and View Report at idle would show an empty file.
  auto engine = std::make_unique<PrecheckEngine>(services_, EngineReport::kLeavesLastReport);
  TellDownloadFailure(*engine);
  if (!engine->ConfigLoaded) {
    window_.ShowMessage(Text(text::kConfigNotLoaded), Text(text::kAppCaption), MessageIcon::kError);
    window_.ShowNotice(Utf8ToWide(ConfigUnavailableLine(engine->ConfigSource)));
    return StartupRefusal::kNoConfiguration;
  }
  // A typo in the one shared file would otherwise pass every PC without a word.
  for (const ConfigFinding& finding : engine->ConfigFindings) {
    window_.ShowNotice(
        Utf8ToWide(FindingLine(WideToUtf8(engine->ConfigSource.path.u16string()), finding)));
  }

  window_.Text(ControlId::kHeadingLine).SetText(Text(text::kToolReady));
  const StartSmartSummary summary = BuildStartSmartSummary(
      engine->ScanPhysicalDrives(), engine->PhysicalDrives, services_.strings);
  if (summary.warning) {
    window_.Text(ControlId::kResultLine).SetText(*summary.warning);
    power_on_hours_warning_ = true;
    window_.SetResultLineWarning(true);
  }
  window_.Text(ControlId::kDetailsText).SetText(summary.details);
  engine.reset();

  window_.Button(ControlId::kStop).SetEnabled(false);
  window_.Present();
  return std::nullopt;
}

void CORXPrerequisitCheckAppDlg::OnScanSystem() {
  power_on_hours_warning_ = false;
  window_.SetResultLineWarning(false);
  if (session_) {
    // The previous scan may still be inside a stage after Stop; it keeps its engine
    // alive through its threads, but it no longer reaches the screen or the report.
    session_->Retire();
    session_.reset();
  }
  session_ = std::make_shared<ScanSession>(window_, services_, download_turn_, downloads_);
  window_.Button(ControlId::kScanSystem).SetEnabled(false);
  window_.Button(ControlId::kStop).SetEnabled(true);
  // Otherwise the focus falls to Exit, and Enter would end the program mid-scan.
  window_.Button(ControlId::kStop).SetFocus();
  if (!services_.config_file_url.empty()) {
    // The scan's engine downloads the requirements file on the scan thread; until it is
    // there the window says what it waits for, and Stop gives up on it.
    // The heading has one line, too short for most addresses; the whole address goes
    // into the details, which have room for it.
    window_.Text(ControlId::kDetailsText).SetText(u"from " + Utf8ToWide(services_.config_file_url));
    window_.Text(ControlId::kResultLine).SetText(u"");
    window_.Progress().SetVisible(false);
    window_.Text(ControlId::kHeadingLine).SetText(kScanDownloadHeading);
  }

  threads_.JoinEnded();
  threads_.Start([this, session = session_, all = run_all_checks_] { ScanThread(session, all); });
  threads_.Start([this, session = session_] { WatcherThread(session); });
}

void CORXPrerequisitCheckAppDlg::OnStop() {
  window_.Text(ControlId::kHeadingLine).SetText(Text(text::kStopTriggeredByButton));
  window_.Text(ControlId::kDetailsText).SetText(Text(text::kStopping));
  if (session_) {
    session_->RequestStop();
  }
  services_.pauser.Pause(std::chrono::milliseconds(1000));
  window_.Button(ControlId::kStop).SetEnabled(false);
  window_.Button(ControlId::kScanSystem).SetEnabled(true);
  window_.Button(ControlId::kScanSystem).SetFocus();
  window_.Progress().SetVisible(false);
  window_.Text(ControlId::kHeadingLine).SetText(Text(text::kConfigLoaded));
  window_.Text(ControlId::kDetailsText).SetText(Text(text::kClickScan));
}

void CORXPrerequisitCheckAppDlg::OnViewReport() {
  // The desktop's opener may take seconds to find out that it has nothing to show the
  // report with; the window answers meanwhile.
  threads_.Start([this] {
    NoTextViewer none;
    ViewReport(services_.kernel, services_.strings, window_, viewer_ != nullptr ? *viewer_ : none);
  });
}

void CORXPrerequisitCheckAppDlg::OnEnding() {
  if (session_) {
    session_->EndDownload(kCloseWaitLimit);
    session_->CloseReport();
  }
}

void CORXPrerequisitCheckAppDlg::ScanThread(const std::shared_ptr<ScanSession>& session,
                                            bool run_all_checks) const {
  PrecheckEngine& engine = session->MakeEngine();
  // A download given up by Stop needs no word: the scan ends at once.
  if (!session->StopAsked()) {
    TellDownloadFailure(engine);
  }
  engine.FinishEvent.Reset();
  engine.RunAllChecks = run_all_checks;
  session->BindControls();
  // The screen of a scan that starts, in one step on the UI thread, so that a Stop pressed
  // meanwhile comes wholly before it (and the screen stays as Stop left it) or after it.
  bool started = false;
  window_.RunOnUiThread([&] {
    if (session->StopAsked()) {
      return;
    }
    session->Heading().SetText(u"");
    session->Details().SetText(u"");
    session->Result().SetText(u"");
    session->Progress().SetVisible(false);
    session->ScanButton().SetEnabled(false);
    session->StopButton().SetEnabled(true);
    session->StopButton().SetFocus();
    session->Progress().SetVisible(true);
    session->Heading().SetText(Text(text::kScanning));
    started = true;
  });
  if (started) {
    services_.pauser.Pause(std::chrono::milliseconds(500));
  }
  session->EngineReady().Set();
  engine.RunScan();
}

void CORXPrerequisitCheckAppDlg::WatcherThread(const std::shared_ptr<ScanSession>& session) const {
  session->EngineReady().Wait();
  PrecheckEngine& engine = *session->MadeEngine();
  engine.FinishEvent.Wait();
  const orx::ResultCode code = engine.ResultCode;
  std::u16string result_line =
      u"Report generated and is available in the current working directory.";
  if (code == result::kAllChecksPassed) {
    std::u16string details = Text(text::kGoodToGo);
    if (!engine.Report.Warnings.empty()) {
      details += Text(text::kWarningsHeader) + engine.Report.Warnings;
    }
    session->Heading().SetText(Text(text::kScanCompletedAfterPass));
    session->Details().SetText(details);
    result_line = Text(text::kReportGenerated);
  } else if (code == result::kStopped) {
    session->Heading().SetText(Text(text::kStopTriggeredByWatcher));
    session->Details().SetText(Text(text::kStopPressedRestart));
  } else {
    session->Heading().SetText(Text(text::kScanCompletedAfterFailure));
    const std::u16string message = ResultMessage(services_.strings, code, engine.Config);
    session->Details().SetText(Text(text::kCannotBeInstalled) + engine.Report.FailureDetail +
                               u"\n\n" + message);
  }
  if (!engine.Report.Written()) {
    // Never announce a report that is not there: a read-only folder or a full disk.
    result_line = ReportNotWrittenText(engine.Report.Path, engine.Report.File.FailureReason());
  } else if (code == result::kStopped && ReportIsEmpty(engine)) {
    // Stop during the scan's download ends the scan before its first line.
    result_line = kStoppedBeforeReportText;
  }
  session->Result().SetText(result_line);
  session->Progress().SetVisible(false);
  session->StopButton().SetEnabled(false);
  session->ScanButton().SetEnabled(true);
  session->ScanButton().SetFocus();
  session->WatcherDone().Set();
}

bool CORXPrerequisitCheckAppDlg::CurrentReportWritten() const {
  const PrecheckEngine* engine = CurrentEngine();
  return engine != nullptr && engine->Report.Written();
}

std::string CORXPrerequisitCheckAppDlg::CurrentReportFailureReason() const {
  const PrecheckEngine* engine = CurrentEngine();
  return engine != nullptr ? engine->Report.File.FailureReason() : std::string();
}

std::filesystem::path CORXPrerequisitCheckAppDlg::CurrentReportPath() const {
  const PrecheckEngine* engine = CurrentEngine();
  return engine != nullptr ? engine->Report.Path : std::filesystem::path();
}

std::optional<orx::ResultCode> CORXPrerequisitCheckAppDlg::WaitForCurrentScan() {
  const std::shared_ptr<ScanSession> session = session_;
  if (!session) {
    return std::nullopt;
  }
  session->WatcherDone().Wait();
  return session->MadeEngine()->ResultCode;
}

std::optional<orx::ResultCode> CORXPrerequisitCheckAppDlg::CurrentScanResult(
    std::chrono::milliseconds timeout) {
  const std::shared_ptr<ScanSession> session = session_;
  if (!session || !session->WatcherDone().WaitFor(timeout)) {
    return std::nullopt;
  }
  return session->MadeEngine()->ResultCode;
}

void CORXPrerequisitCheckAppDlg::WaitForScanThreads() { threads_.JoinAll(); }

}  // namespace orx
