// Chooses between the window and the terminal front end without loading Qt for the
// terminal: the window module is opened only when a display is named.
#ifndef ORX_PROGRAMS_LINUX_WINDOW_FRONT_END_H
#define ORX_PROGRAMS_LINUX_WINDOW_FRONT_END_H

#include <filesystem>
#include <optional>

#include "platform/qt/window_module.h"

namespace orx {

// The window front end when DISPLAY or WAYLAND_DISPLAY is set, the module is found and
// Qt can open the display; nothing otherwise, and then Qt was never loaded unless a
// display was named. Call it before any thread is started (the display test forks). A
// module that is present but cannot be loaded is reported on `std::cerr`.
[[nodiscard]] const WindowModule* WindowFrontEndForDisplay(
    const std::optional<std::filesystem::path>& program_folder);

}  // namespace orx

#endif  // ORX_PROGRAMS_LINUX_WINDOW_FRONT_END_H
