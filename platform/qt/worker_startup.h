// Runs the application's start-up on a worker thread while the window's thread shows
// what it is doing in a small status window (startup_status_window.h), so that the user
// never waits in front of nothing; then the main window runs on the window's thread as
// when start-up ran there. The start-up download can be cancelled from the status window.
//
// Closing the status window ends the program, but only once the start-up download has
// ended and removed its partial copy (or after a few seconds).
//
// It does not decide what start-up does; it only moves it off the window's thread.
#ifndef ORX_PLATFORM_QT_WORKER_STARTUP_H
#define ORX_PLATFORM_QT_WORKER_STARTUP_H

#include <QEventLoop>

#include "platform/front_end.h"
#include "platform/http_client.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/startup_status_window.h"
#include "platform/startup_hand_over.h"

namespace orx {

class WorkerStartup final : public FrontEnd {
 public:
  // Without `downloads` the status window has no Cancel button. Closing the status
  // window gives up on the download and calls `end_process` with the code of a closed
  // window once start-up is past the download.
  WorkerStartup(QtMainWindow& window, HttpCancellation* downloads,
                const QtMainWindow::ProcessEnd& end_process);

  // On the window's thread: runs `app` and gives its exit code. Cancelled downloads are
  // allowed again once start-up is over.
  int Run(Application& app);

  MainWindow& Window() override { return window_; }
  // From the start-up thread: the window's thread runs the dialog.
  int RunModal(DialogCommands& dialog) override;
  int ExitCodeFor(StartupRefusal refusal) override { return window_.ExitCodeFor(refusal); }

  [[nodiscard]] StartupStatusWindow& Status() { return status_; }

 private:
  // On the window's thread, when the status window is closed.
  void EndAfterTheDownload();

  QtMainWindow& window_;
  HttpCancellation* downloads_;
  QtMainWindow::ProcessEnd end_process_;
  StartupStatusWindow status_;
  QEventLoop loop_;
  StartupHandOver hand_over_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_QT_WORKER_STARTUP_H
