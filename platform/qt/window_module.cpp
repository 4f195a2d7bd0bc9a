// The module's entry: the Qt front end's two operations.
#include "platform/qt/window_module.h"

#include "platform/qt/qt_program.h"

extern "C" __attribute__((visibility("default"))) const orx::WindowModule* orx_window_module() {
  static constexpr orx::WindowModule kModule{&orx::QtDisplayAvailable, &orx::RunInQtWindow};
  return &kModule;
}
