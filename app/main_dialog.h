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
#include "platform/text_viewer.h"
#include "platform/window_layer.h"

namespace orx {

// Why start-up refused to go on; the message has been shown.
enum class StartupRefusal { kSystemTooOld, kNoConfiguration };

class CORXPrerequisitCheckAppDlg {
 public:
  // Without a viewer, View Report still says when the report is missing but opens nothing.
  CORXPrerequisitCheckAppDlg(MainWindow& window, EngineServices services,
                             TextViewer* viewer = nullptr);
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

  // Blocks until the watcher of the current scan has shown its outcome (at once when
  // there is no scan), then gives the scan's final result code.
  std::optional<orx::ResultCode> WaitForCurrentScan();
  // The same, waiting at most `timeout`: nothing while the scan is still running.
  std::optional<orx::ResultCode> CurrentScanResult(std::chrono::milliseconds timeout);
  // Joins every scan thread started so far; for the end of the program and for tests.
  void WaitForScanThreads();

  [[nodiscard]] bool PowerOnHoursWarning() const { return power_on_hours_warning_; }
  [[nodiscard]] bool HasEngine() const { return session_ != nullptr; }

 private:
  void BindStatusControls();
  [[nodiscard]] std::u16string Text(const NumberedText& text) const;
  static void ScanThread(const std::shared_ptr<ScanSession>& session);
  void WatcherThread(const std::shared_ptr<ScanSession>& session) const;

  MainWindow& window_;
  EngineServices services_;
  TextViewer* viewer_;
  std::shared_ptr<ScanSession> session_;
  bool power_on_hours_warning_ = false;
  ScanThreads threads_;
};

}  // namespace orx

#endif  // ORX_APP_MAIN_DIALOG_H
