/*
 * Implements the pause by blocking the calling thread for the duration.
 */
#include "platform/linux/services/sleeping_pauser.h"

#include <thread>

namespace orx {

void SleepingPauser::Pause(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

}  // namespace orx
