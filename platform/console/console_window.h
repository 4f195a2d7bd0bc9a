// A window layer for machines without a display: every status-line change is printed
// as it happens, messages go to the error stream, and nothing ever waits for input.
#ifndef ORX_PLATFORM_CONSOLE_CONSOLE_WINDOW_H
#define ORX_PLATFORM_CONSOLE_CONSOLE_WINDOW_H

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "app/prerequisite_check_app.h"
#include "platform/window_layer.h"

namespace orx {

class ConsoleWindow final : public MainWindow, public FrontEnd {
 public:
  ConsoleWindow(std::ostream& out, std::ostream& err);
  ~ConsoleWindow() override;
  ConsoleWindow(const ConsoleWindow&) = delete;
  ConsoleWindow& operator=(const ConsoleWindow&) = delete;

  TextControl& Text(ControlId id) override;
  ProgressControl& Progress() override;
  ButtonControl& Button(ControlId id) override;
  void AddAboutMenuItem(std::u16string_view text) override;
  void SetResultLineWarning(bool warning) override;
  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   MessageIcon icon) override;
  void Present() override;

  MainWindow& Window() override { return *this; }
  int RunModal(CORXPrerequisitCheckAppDlg& dialog) override;

 private:
  class Line;
  class Bar;
  class Switch;
  void Print(std::string_view label, std::u16string_view text);

  std::ostream& out_;
  std::ostream& err_;
  std::mutex mutex_;  // worker threads print too; one line at a time
  std::map<ControlId, std::unique_ptr<Line>> lines_;
  std::map<ControlId, std::unique_ptr<Switch>> buttons_;
  std::unique_ptr<Bar> progress_;
  bool result_warning_ = false;
};

}  // namespace orx

#endif  // ORX_PLATFORM_CONSOLE_CONSOLE_WINDOW_H
