// The meeting point of a start-up that runs on a worker thread and the window's thread
// that serves it meanwhile: start-up either ends (a gate refused) or hands over its
// dialog, which the window's thread then runs; the dialog's exit code goes back to the
// start-up thread. Each front end wakes its own window thread (`wake`).
#ifndef ORX_PLATFORM_STARTUP_HAND_OVER_H
#define ORX_PLATFORM_STARTUP_HAND_OVER_H

#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/front_end.h"

namespace orx {

class StartupHandOver {
 public:
  explicit StartupHandOver(std::function<void()> wake) : wake_(std::move(wake)) {}

  // From the start-up thread, when the application has ended.
  void Ended(int exit_code) {
    {
      const std::lock_guard lock(mutex_);
      app_exit_code_ = exit_code;
    }
    wake_();
  }
  // From the start-up thread: the window's thread is to run `dialog`; its exit code.
  int HandOver(DialogCommands& dialog) {
    std::future<int> exit_code = modal_exit_code_.get_future();
    {
      const std::lock_guard lock(mutex_);
      handed_over_ = &dialog;
    }
    wake_();
    return exit_code.get();
  }

  // On the window's thread once woken: runs the dialog handed over, if there is one.
  void RunHandedOver(const std::function<int(DialogCommands&)>& run_modal) {
    DialogCommands* dialog = nullptr;
    {
      const std::lock_guard lock(mutex_);
      dialog = handed_over_;
    }
    if (dialog != nullptr) {
      modal_exit_code_.set_value(run_modal(*dialog));
    }
  }
  // The application's exit code, once its thread has been joined.
  int ExitCode(int fallback) {
    const std::lock_guard lock(mutex_);
    return app_exit_code_.value_or(fallback);
  }

 private:
  std::function<void()> wake_;
  std::mutex mutex_;
  DialogCommands* handed_over_ = nullptr;
  std::optional<int> app_exit_code_;
  std::promise<int> modal_exit_code_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_STARTUP_HAND_OVER_H
