// The application object: shows the main dialog through a front end and turns its end
// into the process's exit code.
#ifndef ORX_APP_PREREQUISITE_CHECK_APP_H
#define ORX_APP_PREREQUISITE_CHECK_APP_H

#include "app/main_dialog.h"
#include "checks/engine_services.h"
#include "platform/front_end.h"

namespace orx {

// Told once the front end's run has ended after a scan, while the scan's engine is
// still there to be read.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void RunEnded(const PrecheckEngine& engine, int exit_code) = 0;
};

// How scans run, beyond the rights gate.
struct RunOptions {
  bool run_all_checks = false;
  RunObserver* observer = nullptr;
  // Lets Stop end a scan's download at once.
  HttpCancellation* downloads = nullptr;
};

class CORXPrerequisitCheckAppApp final : public Application {
 public:
  explicit CORXPrerequisitCheckAppApp(EngineServices services, TextViewer* viewer = nullptr,
                                      RightsGate rights = {}, RunOptions run = {})
      : services_(std::move(services)), viewer_(viewer), rights_(rights), run_(run) {}
  int Run(FrontEnd& front_end) override;

 private:
  EngineServices services_;
  TextViewer* viewer_;
  RightsGate rights_;
  RunOptions run_;
};

}  // namespace orx

#endif  // ORX_APP_PREREQUISITE_CHECK_APP_H
