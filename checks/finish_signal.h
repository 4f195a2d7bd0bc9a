// The end-of-scan signal between one engine's scan thread and its watcher. Each engine
// has its own, so a superseded scan can never wake the watcher of the next one.
#ifndef ORX_CHECKS_FINISH_SIGNAL_H
#define ORX_CHECKS_FINISH_SIGNAL_H

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orx {

class FinishSignal {
 public:
  void Set() {
    {
      const std::lock_guard lock(mutex_);
      set_ = true;
    }
    changed_.notify_all();
  }
  void Reset() {
    const std::lock_guard lock(mutex_);
    set_ = false;
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
  }
  // True when the signal was set within `timeout`.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return set_; });
  }
  [[nodiscard]] bool IsSet() {
    const std::lock_guard lock(mutex_);
    return set_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

}  // namespace orx

#endif  // ORX_CHECKS_FINISH_SIGNAL_H
