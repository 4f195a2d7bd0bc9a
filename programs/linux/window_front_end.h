// Chooses between the window and the terminal front end without loading Qt for the
// terminal: the window module is opened only when a display is named.
#ifndef ORX_PROGRAMS_LINUX_WINDOW_FRONT_END_H
#define ORX_PROGRAMS_LINUX_WINDOW_FRONT_END_H

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/qt/window_module.h"

namespace orx {

// The places of the window module for a program in `program_folder`: beside it (a
// portable, unpacked program) and in the installed layout's library folder. Absolute
// paths only, so that no search path chooses the code that is loaded.
[[nodiscard]] std::vector<std::filesystem::path> WindowModuleCandidates(
    const std::filesystem::path& program_folder);

// The window front end when DISPLAY or WAYLAND_DISPLAY is set, the module is found and
// Qt can open the display; nothing otherwise, and then Qt was never loaded unless a
// display was named. Call it before any thread is started (the display test forks). A
// module that is present but cannot be loaded is reported on `std::cerr`.
[[nodiscard]] const WindowModule* WindowFrontEndForDisplay(
    const std::optional<std::filesystem::path>& program_folder);

}  // namespace orx

#endif  // ORX_PROGRAMS_LINUX_WINDOW_FRONT_END_H
