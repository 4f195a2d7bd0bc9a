// The worker threads of the scans a dialog has started. A window may run scans for days;
// every thread that has ended is joined at the next start, so that a finished scan
// leaves neither its stack nor its thread behind.
#ifndef ORX_APP_SCAN_THREADS_H
#define ORX_APP_SCAN_THREADS_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orx {

class ScanThreads {
 public:
  ScanThreads() = default;
  ScanThreads(const ScanThreads&) = delete;
  ScanThreads& operator=(const ScanThreads&) = delete;
  ~ScanThreads() { JoinAll(); }

  // Runs `work` on a new thread; what `work` holds is released before the thread counts
  // as ended.
  void Start(std::function<void()> work);
  // Joins the threads whose work has returned. Never waits for work that is still running
  // (a superseded scan may be inside a stage for a while).
  void JoinEnded();
  // Joins every thread, waiting for work still running.
  void JoinAll();
  // Threads started and not yet joined.
  [[nodiscard]] std::size_t Count();

 private:
  struct Entry {
    std::thread thread;
    std::shared_ptr<const std::atomic<bool>> ended;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace orx

#endif  // ORX_APP_SCAN_THREADS_H
