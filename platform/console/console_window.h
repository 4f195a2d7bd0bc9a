// A window layer for machines without a display: every status-line change is printed
// as it happens, messages go to the error stream, and nothing ever waits for input.
// It runs one scan right after start-up, as if Scan System had been pressed. Ctrl-C
// presses Stop during the scan; before it (the start-up download included) it gives up
// on the download and ends the program without a scan.
//
// Exit status: 0 when every check passed; otherwise the scan's final result code (66
// after Ctrl-C, also before the scan); 100 when the operating system is too old, 101 when no
// requirements file is available, 102 when the scan ran but its report could not be written (the
// verdict is still printed) and 103 without administrator rights.
#ifndef ORX_PLATFORM_CONSOLE_CONSOLE_WINDOW_H
#define ORX_PLATFORM_CONSOLE_CONSOLE_WINDOW_H

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "platform/console/ctrl_c_watch.h"
#include "platform/front_end.h"
#include "platform/http_client.h"
#include "platform/string_table.h"
#include "platform/window_layer.h"

namespace orx {

// What the terminal says beyond the window's texts.
struct TerminalContext {
  // Lets the terminal recognise the window's wording in the string table's form.
  const StringTable* strings = nullptr;
  // Where the report is written, named in full at the end.
  std::filesystem::path report_path;
  // How to start the program again, for the advice after a refusal.
  std::string program_command = "orx-precheck";
};

class ConsoleWindow final : public MainWindow, public FrontEnd {
 public:
  // Ctrl-C cancels the requests of `startup_downloads` when it is given.
  ConsoleWindow(std::ostream& out, std::ostream& err, TerminalContext context = {},
                HttpCancellation* startup_downloads = nullptr);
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
  // Nothing ever waits for input on the terminal: the answer is No.
  bool AskYesNo(std::u16string_view text, std::u16string_view caption) override;
  // One line on the error stream, as it is.
  void ShowNotice(std::u16string_view text) override;
  void Present() override;
  void RunOnUiThread(const std::function<void()>& action) override;

  MainWindow& Window() override { return *this; }
  int RunModal(DialogCommands& dialog) override;
  int ExitCodeFor(StartupRefusal refusal) override;

  static constexpr int kSystemTooOldExitCode = 100;
  static constexpr int kNoConfigurationExitCode = 101;
  static constexpr int kReportNotWrittenExitCode = 102;
  static constexpr int kNoAdministratorRightsExitCode = 103;

 private:
  class Line;
  class Bar;
  class Switch;
  void Print(std::string_view label, std::u16string_view text);
  int StoppedBeforeTheScan();

  std::ostream& out_;
  std::ostream& err_;
  TerminalContext context_;
  std::mutex mutex_;  // worker threads print too; one line at a time
  // A terminal has no UI thread: actions meant for it run one at a time under this lock.
  std::recursive_mutex ui_mutex_;
  std::map<ControlId, std::unique_ptr<Line>> lines_;
  std::map<ControlId, std::unique_ptr<Switch>> buttons_;
  std::unique_ptr<Bar> progress_;
  bool result_warning_ = false;
  // Last, so that Ctrl-C is watched until everything else is gone.
  CtrlCWatch ctrl_c_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_CONSOLE_CONSOLE_WINDOW_H
