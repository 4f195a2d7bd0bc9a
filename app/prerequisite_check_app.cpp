/*
 * Runs one session of the dialog and returns the process's exit code. OnInitDialog may refuse
 * first, and the dialog must outlive the observer call because it holds the engine being read.
 */
#include "app/prerequisite_check_app.h"

namespace orx {

int CORXPrerequisitCheckAppApp::Run(FrontEnd& front_end) {
  CORXPrerequisitCheckAppDlg dialog(front_end.Window(), services_, viewer_, rights_);
  if (const std::optional<StartupRefusal> refused = dialog.OnInitDialog()) {
    // Another instance has already done the work, so its exit code becomes this process's own, or
    // 0 when none was recorded.
    if (*refused == StartupRefusal::kRanAgainWithRights) {
      return dialog.ExitCodeWithRights().value_or(0);
    }
    return front_end.ExitCodeFor(*refused);
  }
  dialog.SetRunAllChecks(run_.run_all_checks);
  dialog.SetDownloadCancellation(run_.downloads);
  const int exit_code = front_end.RunModal(dialog);
  // CurrentEngine is null when no scan has made an engine, and the observer then hears nothing.
  if (run_.observer != nullptr) {
    if (const PrecheckEngine* engine = dialog.CurrentEngine()) {
      run_.observer->RunEnded(*engine, exit_code);
    }
  }
  return exit_code;
}

}  // namespace orx
