// Ctrl-C on the terminal, from the moment the terminal front end exists until it is gone:
// the start-up download, the disk health summary, the scan and the writing of the
// results. The first press is noted; a second one ends the program at once, as users
// expect of a terminal program.
//
// A signal handler may do next to nothing, so what a press must set going at once (giving
// up on a download that may wait two minutes) runs on a thread of the watch.
#ifndef ORX_PLATFORM_CONSOLE_CTRL_C_WATCH_H
#define ORX_PLATFORM_CONSOLE_CTRL_C_WATCH_H

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orx {

class CtrlCWatch {
 public:
  // `on_press` runs once, on the watch's thread, soon after the first press; it may be
  // empty. One watch at a time: Ctrl-C has one handler per process.
  explicit CtrlCWatch(std::function<void()> on_press);
  // Puts back the handler that was there before.
  ~CtrlCWatch();
  CtrlCWatch(const CtrlCWatch&) = delete;
  CtrlCWatch& operator=(const CtrlCWatch&) = delete;

  [[nodiscard]] bool Pressed() const;

 private:
  void Watch();

  std::function<void()> on_press_;
  void (*previous_)(int) = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_CONSOLE_CTRL_C_WATCH_H
