// The main dialog's logic, written against the window layer so that every front end
// (a desktop window, a terminal) behaves the same.
#ifndef ORX_APP_MAIN_DIALOG_H
#define ORX_APP_MAIN_DIALOG_H

#include <memory>
#include <optional>

#include "app/app_services.h"
#include "checks/precheck_engine.h"
#include "platform/window_layer.h"

namespace orx {

class CORXPrerequisitCheckAppDlg {
 public:
  CORXPrerequisitCheckAppDlg(MainWindow& window, AppServices services);

  // Prepares the dialog. Returns the exit code when a start-up gate refused to go on
  // (the message has been shown), or nothing when the dialog is idle and visible.
  std::optional<int> OnInitDialog();

  [[nodiscard]] bool PowerOnHoursWarning() const { return power_on_hours_warning_; }
  [[nodiscard]] const PrecheckEngine* CurrentEngine() const { return engine_.get(); }

 private:
  void BindStatusControls(PrecheckEngine* engine);
  [[nodiscard]] std::u16string Text(const NumberedText& text) const;

  MainWindow& window_;
  AppServices services_;
  std::unique_ptr<PrecheckEngine> engine_;
  bool power_on_hours_warning_ = false;
};

}  // namespace orx

#endif  // ORX_APP_MAIN_DIALOG_H
