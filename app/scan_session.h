// One scan as the dialog runs it: the engine, the control references handed to it, and
// the bookkeeping that lets a scan be superseded safely. The session is shared by the
// dialog and the scan's two threads; the last holder frees it.
#ifndef ORX_APP_SCAN_SESSION_H
#define ORX_APP_SCAN_SESSION_H

#include <memory>

#include "checks/finish_signal.h"
#include "checks/precheck_engine.h"
#include "platform/window_layer.h"

namespace orx {

class ScanSession {
 public:
  ScanSession(MainWindow& window, const EngineServices& services);
  ScanSession(const ScanSession&) = delete;
  ScanSession& operator=(const ScanSession&) = delete;
  ~ScanSession();

  PrecheckEngine& Engine() { return engine_; }
  [[nodiscard]] const PrecheckEngine& Engine() const { return engine_; }
  // Hands the engine the dialog's controls, reached through this session's guards.
  void BindControls();
  // From here on the session changes nothing on screen and writes no report: it has
  // been replaced by a newer scan. Its scan is asked to stop. Call on the UI thread.
  void Retire();

  // Set when the watcher has shown the outcome.
  FinishSignal& WatcherDone() { return watcher_done_; }

  // The guarded controls, for the watcher.
  TextControl& Heading();
  TextControl& Details();
  TextControl& Result();
  ProgressControl& Progress();
  ButtonControl& ScanButton();
  ButtonControl& StopButton();

 private:
  class Guard;
  class GuardedText;
  class GuardedProgress;
  class GuardedButton;

  MainWindow& window_;
  std::shared_ptr<Guard> guard_;
  std::unique_ptr<GuardedText> heading_;
  std::unique_ptr<GuardedText> details_;
  std::unique_ptr<GuardedText> result_;
  std::unique_ptr<GuardedProgress> progress_;
  std::unique_ptr<GuardedButton> scan_button_;
  std::unique_ptr<GuardedButton> stop_button_;
  FinishSignal watcher_done_;
  PrecheckEngine engine_;  // last: built after the guards, destroyed before them
};

}  // namespace orx

#endif  // ORX_APP_SCAN_SESSION_H
