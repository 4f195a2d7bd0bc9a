// The one place where the program waits on purpose. The program keeps its specified
// pauses; tests and benchmarks substitute an implementation that returns at once.
#ifndef ORX_PLATFORM_PAUSER_H
#define ORX_PLATFORM_PAUSER_H

#include <chrono>

namespace orx {

class Pauser {
 public:
  virtual ~Pauser() = default;
  virtual void Pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_PAUSER_H
