// The window front end as a module of its own (orx-precheck-window.so), loaded only when
// a window is to be shown, so that a terminal run never maps the Qt libraries and a
// server needs none of them. The program and the module are built together; the module
// takes the program's core from the program itself.
#ifndef ORX_PLATFORM_QT_WINDOW_MODULE_H
#define ORX_PLATFORM_QT_WINDOW_MODULE_H

#include "platform/front_end.h"
#include "platform/http_client.h"

namespace orx {

struct WindowModule {
  // True when Qt can open its platform on the named display (see QtDisplayAvailable).
  bool (*display_available)();
  // Runs the application in the window (see RunInQtWindow).
  int (*run)(int argc, char** argv, Application& app, HttpCancellation* startup_downloads);
};

// The one symbol the module exports: a function without arguments that gives its table.
inline constexpr const char* kWindowModuleEntry = "orx_window_module";
inline constexpr const char* kWindowModuleFile = "orx-precheck-window.so";

}  // namespace orx

extern "C" {
using OrxWindowModuleEntry = const orx::WindowModule* (*)();
}

#endif  // ORX_PLATFORM_QT_WINDOW_MODULE_H
