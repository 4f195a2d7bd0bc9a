// What a window's thread learns from the calls the start-up thread makes into it. Asked
// to end while the start-up download runs, the window gives up on the download and
// waits for start-up's next call: by then the cancelled download has ended and removed
// its partial copy, which ending at once would leave beside the program.
#ifndef ORX_PLATFORM_WORKER_CALLS_H
#define ORX_PLATFORM_WORKER_CALLS_H

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orx {

// A cancelled download ends within moments whatever the server does; the limit only
// keeps a stuck one from holding the close.
inline constexpr std::chrono::milliseconds kCloseWaitLimit{3000};

class WorkerCalls {
 public:
  // From the start-up thread, before each call into the window (and when start-up ends).
  void Count() {
    {
      const std::lock_guard lock(mutex_);
      ++count_;
    }
    changed_.notify_all();
  }
  [[nodiscard]] unsigned Seen() const {
    const std::lock_guard lock(mutex_);
    return count_;
  }
  // Blocks until a call after the `seen`-th has come, or `limit` has passed; whether one
  // came. For a window whose thread need not serve anything meanwhile.
  bool WaitPast(unsigned seen, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return count_ != seen; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  unsigned count_ = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WORKER_CALLS_H
