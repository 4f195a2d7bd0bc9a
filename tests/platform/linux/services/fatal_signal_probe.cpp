// Dies the way its argument names, with the fatal-signal trace installed, for
// fatal_signal_trace_test.cpp to read what it leaves behind. Built for the tests only.
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/linux/services/fatal_signal_trace.h"

namespace {

void (*volatile g_null_function)() = nullptr;
volatile int g_calls_after = 0;
volatile int g_recursion_end = -1;  // never reached: the stack runs out first

}  // namespace

// Exported under a plain name so that the trace can show it without debug data.
extern "C" __attribute__((noinline, visibility("default"))) void OrxProbeCallThroughNull() {
  g_null_function();
  g_calls_after = g_calls_after + 1;  // keeps the call from becoming a jump
}

extern "C" __attribute__((noinline, visibility("default"))) int OrxProbeRecurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth == g_recursion_end) {
    return 0;
  }
  return OrxProbeRecurse(depth + 1) + frame[0];
}

int main(int argc, char** argv) {
  orx::InstallFatalSignalTrace("fatal-signal-probe");
  const char* way = argc > 1 ? argv[1] : "";
  if (std::strcmp(way, "null-call-in-thread") == 0) {
    std::thread([] { OrxProbeCallThroughNull(); }).join();
  } else if (std::strcmp(way, "stack-overflow") == 0) {
    return OrxProbeRecurse(0);
  } else if (std::strcmp(way, "abort") == 0) {
    std::abort();
  }
  return 2;
}
