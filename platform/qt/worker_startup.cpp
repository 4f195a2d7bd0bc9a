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
      status_(window.Widget().windowTitle(), window.Icon(),
              downloads == nullptr ? std::function<void()>()
                                   : std::function<void()>([downloads] { downloads->Cancel(); }),
              [end_process] { end_process(QtMainWindow::kClosedCode); }) {}

int WorkerStartup::Run(Application& app) {
  window_.FollowStartup(&status_);
  std::thread startup([this, &app] {
    const int exit_code = app.Run(*this);
    {
      const std::lock_guard lock(mutex_);
      app_exit_code_ = exit_code;
    }
    QuitFromAnyThread(loop_);
  });
  // Serves the start-up's calls to the window until it hands over the dialog or ends.
  loop_.exec();
  window_.FollowStartup(nullptr);
  status_.hide();
  if (downloads_ != nullptr) {
    downloads_->Resume();
  }
  DialogCommands* dialog = nullptr;
  {
    const std::lock_guard lock(mutex_);
    dialog = handed_over_;
  }
  if (dialog != nullptr) {
    modal_exit_code_.set_value(window_.RunModal(*dialog));
  }
  startup.join();
  const std::lock_guard lock(mutex_);
  return app_exit_code_.value_or(QtMainWindow::kRefusedCode);
}

int WorkerStartup::RunModal(DialogCommands& dialog) {
  std::future<int> exit_code = modal_exit_code_.get_future();
  {
    const std::lock_guard lock(mutex_);
    handed_over_ = &dialog;
  }
  QuitFromAnyThread(loop_);
  return exit_code.get();
}

}  // namespace orx
