// One scan as the dialog runs it: the engine, the control references handed to it, and
// the bookkeeping that lets a scan be superseded safely. The session is shared by the
// dialog and the scan's two threads; the last holder frees it.
//
// The engine is made on the scan thread, because making it downloads the requirements
// file, which may take minutes behind a silent proxy; the dialog keeps answering and its
// Stop gives up on the download.
#ifndef ORX_APP_SCAN_SESSION_H
#define ORX_APP_SCAN_SESSION_H

#include <chrono>
#include <memory>
#include <mutex>

#include "checks/finish_signal.h"
#include "checks/precheck_engine.h"
#include "platform/http_client.h"
#include "platform/window_layer.h"

namespace orx {

class ScanSession {
 public:
  // `download_turn` is held while an engine is made, so that two scans never write the
  // download target at once; `downloads`, when there is one, lets a stop end the download.
  ScanSession(MainWindow& window, const EngineServices& services, std::mutex& download_turn,
              HttpCancellation* downloads);
  ScanSession(const ScanSession&) = delete;
  ScanSession& operator=(const ScanSession&) = delete;
  ~ScanSession();

  // On the scan thread, once: makes the engine (which downloads the requirements file)
  // and applies a stop or a retirement that came meanwhile.
  PrecheckEngine& MakeEngine();
  // The engine once it is made; nothing before.
  PrecheckEngine* MadeEngine();
  [[nodiscard]] const PrecheckEngine* MadeEngine() const;
  // Set once the engine is made and ready to scan; the watcher waits for it.
  FinishSignal& EngineReady() { return engine_ready_; }

  // Hands the engine the dialog's controls, reached through this session's guards.
  void BindControls();
  // Asks the scan to stop: its download ends, or the engine's stop flag is set.
  void RequestStop();
  [[nodiscard]] bool StopAsked() const;
  // Closes the report, so that another scan may replace it or the process may end.
  void CloseReport();
  // Before the process ends: gives up on a download in progress and waits, at most
  // `limit`, until it has ended, so that its partial copy is removed rather than left
  // beside the program.
  void EndDownload(std::chrono::milliseconds limit);
  // From here on the session changes nothing on screen and writes no report: it has
  // been replaced by a newer scan. Its scan is asked to stop. Call on the UI thread.
  void Retire();

  // Set when the watcher has shown the outcome.
  FinishSignal& WatcherDone() { return watcher_done_; }

  // The guarded controls, for the scan thread and the watcher.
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
  EngineServices services_;
  std::mutex& download_turn_;
  HttpCancellation* downloads_;
  std::shared_ptr<Guard> guard_;
  std::unique_ptr<GuardedText> heading_;
  std::unique_ptr<GuardedText> details_;
  std::unique_ptr<GuardedText> result_;
  std::unique_ptr<GuardedProgress> progress_;
  std::unique_ptr<GuardedButton> scan_button_;
  std::unique_ptr<GuardedButton> stop_button_;
  FinishSignal engine_ready_;
  FinishSignal download_over_;
  FinishSignal watcher_done_;
  // Guards the three below: the engine is published, stopped and closed under it.
  mutable std::mutex mutex_;
  bool stop_asked_ = false;
  bool retired_ = false;
  bool downloading_ = false;
  std::unique_ptr<PrecheckEngine> engine_;  // last: destroyed before the guards
};

}  // namespace orx

#endif  // ORX_APP_SCAN_SESSION_H
