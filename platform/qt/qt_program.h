// What the program's main needs from the Qt front end, without any Qt header.
#ifndef ORX_PLATFORM_QT_QT_PROGRAM_H
#define ORX_PLATFORM_QT_QT_PROGRAM_H

#include "platform/front_end.h"

namespace orx {

// True when a display is named (DISPLAY or WAYLAND_DISPLAY) and Qt can open its
// platform on it. Qt ends the process when it cannot, so the attempt is made in a
// short-lived child process; call this before any thread is started.
[[nodiscard]] bool QtDisplayAvailable();

// Runs `app` in the Qt window until the program ends; gives the exit code after a
// start-up refusal (the window's own ends do not return).
int RunInQtWindow(int argc, char** argv, Application& app);

}  // namespace orx

#endif  // ORX_PLATFORM_QT_QT_PROGRAM_H
