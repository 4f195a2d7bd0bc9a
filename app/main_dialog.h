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
#include "app/scan_threads.h"
#include "checks/engine_services.h"
#include "checks/precheck_engine.h"
#include "platform/administrator_rights.h"
#include "platform/front_end.h"
#include "platform/text_viewer.h"
#include "platform/window_layer.h"

namespace orx {

// How the dialog treats a process without administrator rights. Without a rights
// service the platform has settled the question before the program started.
struct RightsGate {
  AdministratorRights* rights = nullptr;
  // The user asked to scan anyway; what cannot be read then fails or is named.
  bool allow_unprivileged = false;
};

class CORXPrerequisitCheckAppDlg final : public DialogCommands {
 public:
  // Without a viewer, View Report still says when the report is missing but opens nothing.
  CORXPrerequisitCheckAppDlg(MainWindow& window, EngineServices services,
                             TextViewer* viewer = nullptr, RightsGate rights = {});
  CORXPrerequisitCheckAppDlg(const CORXPrerequisitCheckAppDlg&) = delete;
  CORXPrerequisitCheckAppDlg& operator=(const CORXPrerequisitCheckAppDlg&) = delete;
  // Waits for the scan threads that are still running.
  ~CORXPrerequisitCheckAppDlg() override;

  // Prepares the dialog: nothing when it is idle and visible, else why it refused.
  std::optional<StartupRefusal> OnInitDialog();

  void OnScanSystem() override;
  void OnStop() override;
  void OnViewReport() override;
  void OnEnding() override;
  void KeepStartupConfiguration() override { services_.config_file_url.clear(); }
  // Every check of the next scans runs even after one failed; see PrecheckEngine.
  void SetRunAllChecks(bool all) { run_all_checks_ = all; }
  // Lets Stop end a scan's download at once instead of when it fails by itself.
  void SetDownloadCancellation(HttpCancellation* downloads) { downloads_ = downloads; }
  // The engine of the current scan, once its download is over; for reading after it ended.
  [[nodiscard]] const PrecheckEngine* CurrentEngine() const {
    return session_ ? session_->MadeEngine() : nullptr;
  }

  // Blocks until the watcher of the current scan has shown its outcome (at once when
  // there is no scan), then gives the scan's final result code.
  std::optional<orx::ResultCode> WaitForCurrentScan();
  std::optional<orx::ResultCode> CurrentScanResult(std::chrono::milliseconds timeout) override;
  // Joins every scan thread started so far; for the end of the program and for tests.
  void WaitForScanThreads();
  [[nodiscard]] bool CurrentReportWritten() const override;
  [[nodiscard]] std::filesystem::path CurrentReportPath() const override;
  [[nodiscard]] std::string CurrentReportFailureReason() const override;

  [[nodiscard]] bool PowerOnHoursWarning() const { return power_on_hours_warning_; }
  [[nodiscard]] bool HasEngine() const { return session_ != nullptr; }
  // After kRanAgainWithRights: the exit code of the instance that ran with the rights.
  [[nodiscard]] std::optional<int> ExitCodeWithRights() const { return exit_code_with_rights_; }

 private:
  void BindStatusControls();
  std::optional<StartupRefusal> ApplyRightsGate();
  [[nodiscard]] std::u16string Text(const NumberedText& text) const;
  [[nodiscard]] std::u16string DownloadingText() const;
  // Tells the user when the engine's download failed or was cancelled and its local
  // requirements file is used; nothing when there was no download or it succeeded.
  void TellDownloadFailure(const PrecheckEngine& engine) const;
  void ScanThread(const std::shared_ptr<ScanSession>& session, bool run_all_checks) const;
  void WatcherThread(const std::shared_ptr<ScanSession>& session) const;

  MainWindow& window_;
  EngineServices services_;
  TextViewer* viewer_;
  RightsGate rights_;
  bool run_all_checks_ = false;
  HttpCancellation* downloads_ = nullptr;
  // Held while a scan's engine is made (and its requirements file downloaded).
  mutable std::mutex download_turn_;
  std::optional<int> exit_code_with_rights_;
  std::shared_ptr<ScanSession> session_;
  bool power_on_hours_warning_ = false;
  ScanThreads threads_;
};

}  // namespace orx

#endif  // ORX_APP_MAIN_DIALOG_H
