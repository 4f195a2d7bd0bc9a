// The scan's pauses only pace the screen for someone who watches it: the collection's
// steps, the two seconds after each check, the hotfixes and programs shown one by one.
// A run that writes a JSON result is started by a fleet tool and read by a program, so
// it skips them and lasts as long as reading the machine takes; --keep-pauses keeps them.
// What the scan reads, decides and writes into the report does not depend on them.
#ifndef ORX_APP_SCREEN_PACING_H
#define ORX_APP_SCREEN_PACING_H

#include <chrono>

#include "app/command_line.h"
#include "platform/pauser.h"

namespace orx {

class ScreenPacing final : public Pauser {
 public:
  ScreenPacing(Pauser& pauses, const CommandLine& options)
      : pauses_(pauses), paced_(options.keep_pauses || !options.json_path) {}

  void Pause(std::chrono::milliseconds duration) override {
    if (paced_) {
      pauses_.Pause(duration);
    }
  }

 private:
  Pauser& pauses_;
  bool paced_;
};

}  // namespace orx

#endif  // ORX_APP_SCREEN_PACING_H
