// The main dialog's logic, written against the window layer so that every front end
// (a desktop window, a terminal) behaves the same.
#ifndef ORX_APP_MAIN_DIALOG_H
#define ORX_APP_MAIN_DIALOG_H

#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/scan_session.h"
#include "checks/engine_services.h"
#include "checks/precheck_engine.h"
#include "platform/administrator_rights.h"
#include "platform/text_viewer.h"
#include "platform/window_layer.h"

namespace orx {

// Why start-up refused to go on; the message has been shown. After
// kRanAgainWithRights an instance with administrator rights has run in this one's place.
enum class StartupRefusal {
  kSystemTooOld,
  kNoConfiguration,
  kNoAdministratorRights,
  kRanAgainWithRights
};

// The result line's text when a scan's report could not be created or written.
std::u16string ReportNotWrittenText(const std::filesystem::path& path);

// How the dialog treats a process without administrator rights. Without a rights
// service the platform has settled the question before the program started.
struct RightsGate {
  AdministratorRights* rights = nullptr;
  // The user asked to scan anyway; what cannot be read then fails or is named.
  bool allow_unprivileged = false;
};

class CORXPrerequisitCheckAppDlg {
 public:
  // Without a viewer, View Report still says when the report is missing but opens nothing.
  CORXPrerequisitCheckAppDlg(MainWindow& window, EngineServices services,
                             TextViewer* viewer = nullptr, RightsGate rights = {});
  CORXPrerequisitCheckAppDlg(const CORXPrerequisitCheckAppDlg&) = delete;
  CORXPrerequisitCheckAppDlg& operator=(const CORXPrerequisitCheckAppDlg&) = delete;
  // Waits for the scan threads that are still running.
  ~CORXPrerequisitCheckAppDlg();

  // Prepares the dialog: nothing when it is idle and visible, else why it refused.
  std::optional<StartupRefusal> OnInitDialog();

  // The buttons, on the UI thread.
  void OnScanSystem();
  void OnStop();
  void OnViewReport();
  // Before the process ends by Exit or by closing the window: the current scan's report
  // is written out to the disk as far as it goes.
  void OnEnding();
  // From now on scans read the requirements file that start-up fetched instead of
  // downloading it again: for a front end that scans once, right after start-up.
  void KeepStartupConfiguration() { services_.config_file_url.clear(); }
  // Every check of the next scans runs even after one failed; see PrecheckEngine.
  void SetRunAllChecks(bool all) { run_all_checks_ = all; }
  // The engine of the current scan, once there is one; for reading after it ended.
  [[nodiscard]] const PrecheckEngine* CurrentEngine() const {
    return session_ ? &session_->Engine() : nullptr;
  }

  // Blocks until the watcher of the current scan has shown its outcome (at once when
  // there is no scan), then gives the scan's final result code.
  std::optional<orx::ResultCode> WaitForCurrentScan();
  // The same, waiting at most `timeout`: nothing while the scan is still running.
  std::optional<orx::ResultCode> CurrentScanResult(std::chrono::milliseconds timeout);
  // Joins every scan thread started so far; for the end of the program and for tests.
  void WaitForScanThreads();
  // Whether the current scan's report exists and was written without fault, and where.
  [[nodiscard]] bool CurrentReportWritten() const;
  [[nodiscard]] std::filesystem::path CurrentReportPath() const;

  [[nodiscard]] bool PowerOnHoursWarning() const { return power_on_hours_warning_; }
  [[nodiscard]] bool HasEngine() const { return session_ != nullptr; }
  // After kRanAgainWithRights: the exit code of the instance that ran with the rights.
  [[nodiscard]] std::optional<int> ExitCodeWithRights() const { return exit_code_with_rights_; }

 private:
  void BindStatusControls();
  std::optional<StartupRefusal> ApplyRightsGate();
  [[nodiscard]] std::u16string Text(const NumberedText& text) const;
  static void ScanThread(const std::shared_ptr<ScanSession>& session);
  void WatcherThread(const std::shared_ptr<ScanSession>& session) const;

  MainWindow& window_;
  EngineServices services_;
  TextViewer* viewer_;
  RightsGate rights_;
  bool run_all_checks_ = false;
  std::optional<int> exit_code_with_rights_;
  std::shared_ptr<ScanSession> session_;
  bool power_on_hours_warning_ = false;
  std::mutex threads_mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace orx

#endif  // ORX_APP_MAIN_DIALOG_H
