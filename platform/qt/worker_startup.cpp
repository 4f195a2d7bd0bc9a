#include "platform/qt/worker_startup.h"

#include <thread>

namespace orx {
namespace {

// Ends a nested event loop from any thread: the request is queued to the loop's thread.
void QuitFromAnyThread(QEventLoop& loop) {
  QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
}

}  // namespace

WorkerStartup::WorkerStartup(QtMainWindow& window, HttpCancellation* downloads,
                             const QtMainWindow::ProcessEnd& end_process)
    : window_(window),
      downloads_(downloads),
      end_process_(end_process),
      status_(window.Widget().windowTitle(), window.Icon(),
              downloads == nullptr ? std::function<void()>()
                                   : std::function<void()>([downloads] { downloads->Cancel(); }),
              [this] { EndAfterTheDownload(); }),
      hand_over_([this] {
        // Start-up that ends is past its download as much as one that calls the window.
        window_.CallsFromWorkers().Count();
        QuitFromAnyThread(loop_);
      }) {}

int WorkerStartup::Run(Application& app) {
  window_.FollowStartup(&status_);
  std::thread startup([this, &app] { hand_over_.Ended(app.Run(*this)); });
  // Serves the start-up's calls to the window until it hands over the dialog or ends.
  loop_.exec();
  window_.FollowStartup(nullptr);
  status_.hide();
  if (downloads_ != nullptr) {
    downloads_->Resume();
  }
  hand_over_.RunHandedOver([this](DialogCommands& dialog) { return window_.RunModal(dialog); });
  startup.join();
  return hand_over_.ExitCode(QtMainWindow::kRefusedCode);
}

void WorkerStartup::EndAfterTheDownload() {
  // The start-up's next call to the window comes once its cancelled download has ended
  // and removed its partial copy. The window's thread need not serve that call: the
  // process ends instead, so it simply waits.
  WorkerCalls& calls = window_.CallsFromWorkers();
  const unsigned seen = calls.Seen();
  if (downloads_ != nullptr) {
    downloads_->Cancel();
  }
  (void)calls.WaitPast(seen, kCloseWaitLimit);
  end_process_(QtMainWindow::kClosedCode);
}

int WorkerStartup::RunModal(DialogCommands& dialog) { return hand_over_.HandOver(dialog); }

}  // namespace orx
