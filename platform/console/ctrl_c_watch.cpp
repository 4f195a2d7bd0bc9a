/*
 * The SIGINT handler only sets a flag, which Pressed() reads. A thread, started only for a
 * non-empty callback, polls that flag and runs the callback at most once.
 */
#include "platform/console/ctrl_c_watch.h"

#include <chrono>
#include <csignal>

namespace orx {
namespace {

// How soon after a press `on_press` runs; the watch looks at the flag this often.
constexpr std::chrono::milliseconds kLookInterval{20};

volatile std::sig_atomic_t g_pressed = 0;

extern "C" void OnCtrlC(int /*signal*/) {
  g_pressed = 1;
  (void)std::signal(SIGINT, SIG_DFL);
}

}  // namespace

CtrlCWatch::CtrlCWatch(std::function<void()> on_press) : on_press_(std::move(on_press)) {
  // Cleared before the handler goes in, so that a press right after installation is not wiped out.
  g_pressed = 0;
  previous_ = std::signal(SIGINT, OnCtrlC);
  if (on_press_) {
    thread_ = std::thread([this] { Watch(); });
  }
}

CtrlCWatch::~CtrlCWatch() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
  (void)std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
}

bool CtrlCWatch::Pressed() const { return g_pressed != 0; }

void CtrlCWatch::Watch() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    if (Pressed()) {
      // Unlocked, so the destructor can set ending_ meanwhile; its join still waits for the
      // callback to return.
      lock.unlock();
      on_press_();
      return;
    }
    wake_.wait_for(lock, kLookInterval);
  }
}

}  // namespace orx
