// The application object: shows the main dialog through a front end and turns its end
// into the process's exit code.
#ifndef ORX_APP_PREREQUISITE_CHECK_APP_H
#define ORX_APP_PREREQUISITE_CHECK_APP_H

#include "app/main_dialog.h"
#include "checks/engine_services.h"
#include "platform/window_layer.h"

namespace orx {

// A front end owns the window and the loop that runs it until the dialog ends.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual MainWindow& Window() = 0;
  // Runs the initialised dialog until it ends; returns the process exit code.
  virtual int RunModal(CORXPrerequisitCheckAppDlg& dialog) = 0;
  // The exit code after a start-up gate refused (its message has been shown); a front
  // end may add what the user can do about it.
  virtual int ExitCodeFor(StartupRefusal refusal) = 0;
};

class CORXPrerequisitCheckAppApp {
 public:
  explicit CORXPrerequisitCheckAppApp(EngineServices services, TextViewer* viewer = nullptr,
                                      RightsGate rights = {})
      : services_(std::move(services)), viewer_(viewer), rights_(rights) {}
  int Run(FrontEnd& front_end);

 private:
  EngineServices services_;
  TextViewer* viewer_;
  RightsGate rights_;
};

}  // namespace orx

#endif  // ORX_APP_PREREQUISITE_CHECK_APP_H
