// The window front end as a module of its own (orx-precheck-window.so), loaded only when
// a window is to be shown, so that a terminal run never maps the Qt libraries and a
// server needs none of them. The program and the module are built together; the module
// takes the program's core from the program itself.
#ifndef ORX_PLATFORM_QT_WINDOW_MODULE_H
#define ORX_PLATFORM_QT_WINDOW_MODULE_H

#include "platform/front_end.h"

namespace orx {

struct WindowModule {
  // True when Qt can open its platform on the named display (see QtDisplayAvailable).
  bool (*display_available)();
  // Runs the application in the window (see RunInQtWindow).
  int (*run)(int argc, char** argv, Application& app);
};

// The one symbol the module exports: a function without arguments that gives its table.
inline constexpr const char* kWindowModuleEntry = "orx_window_module";
inline constexpr const char* kWindowModuleFile = "orx-precheck-window.so";
// Where an installed program keeps the module, from the program's folder.
inline constexpr const char* kInstalledWindowModuleFolder = "../lib/orx-precheck";

}  // namespace orx

extern "C" {
using OrxWindowModuleEntry = const orx::WindowModule* (*)();
}

#endif  // ORX_PLATFORM_QT_WINDOW_MODULE_H
