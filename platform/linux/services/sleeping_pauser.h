// The Linux program's pause: the calling thread sleeps.
#ifndef ORX_PLATFORM_LINUX_SERVICES_SLEEPING_PAUSER_H
#define ORX_PLATFORM_LINUX_SERVICES_SLEEPING_PAUSER_H

#include <chrono>

#include "platform/pauser.h"

namespace orx {

class SleepingPauser final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds duration) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_SLEEPING_PAUSER_H
