// Whether the environment names a display a window could open on: DISPLAY (X11) or
// WAYLAND_DISPLAY, set and not empty. The program asks before it loads the window
// library, and the window library asks again before its own display test.
#ifndef ORX_BASE_DISPLAY_NAMED_H
#define ORX_BASE_DISPLAY_NAMED_H

#include <functional>

namespace orx {

// An environment variable's value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

[[nodiscard]] bool DisplayNamed(const EnvironmentLookup& lookup);
// In this process's environment.
[[nodiscard]] bool DisplayNamed();

}  // namespace orx

#endif  // ORX_BASE_DISPLAY_NAMED_H
