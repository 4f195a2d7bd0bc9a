// The window layer on Qt Widgets: the main dialog of template 102 with the About box of
// template 100, and the front end that runs it. Needs a QApplication.
//
// Exit codes: 1 after Exit, 0 when the window is closed (title bar, Esc) and 0 after a
// start-up refusal. Closing the window and Exit end the process at once, even in the
// middle of a scan.
#ifndef ORX_PLATFORM_QT_QT_MAIN_WINDOW_H
#define ORX_PLATFORM_QT_QT_MAIN_WINDOW_H

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QMessageBox>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/front_end.h"
#include "platform/window_layer.h"
#include "platform/worker_calls.h"

namespace orx {

class QtMainWindow final : public MainWindow, public FrontEnd {
 public:
  // How the program ends; the program passes EndProcessNow, tests a recorder.
  using ProcessEnd = std::function<void(int exit_code)>;
  static constexpr int kExitButtonCode = 1;
  static constexpr int kClosedCode = 0;
  static constexpr int kRefusedCode = 0;

  // Told on the window's thread what start-up does before the window is shown: each
  // heading text, then that start-up is over (the window shows, or a message box does).
  class StartupView {
   public:
    virtual ~StartupView() = default;
    virtual void ShowStatus(const QString& text) = 0;
    virtual void Dismiss() = 0;
  };

  explicit QtMainWindow(ProcessEnd end_process);
  ~QtMainWindow() override;
  QtMainWindow(const QtMainWindow&) = delete;
  QtMainWindow& operator=(const QtMainWindow&) = delete;

  TextControl& Text(ControlId id) override;
  ProgressControl& Progress() override;
  ButtonControl& Button(ControlId id) override;
  void AddAboutMenuItem(std::u16string_view text) override;
  void SetResultLineWarning(bool warning) override;
  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   MessageIcon icon) override;
  void ShowDownloadNotice(const DownloadNotice& notice) override;
  bool AskYesNo(std::u16string_view text, std::u16string_view caption) override;
  void Present() override;
  void RunOnUiThread(const std::function<void()>& action) override;

  MainWindow& Window() override { return *this; }
  // Runs the window until it is closed, then ends the process.
  int RunModal(DialogCommands& dialog) override;
  int ExitCodeFor(StartupRefusal /*refusal*/) override { return kRefusedCode; }

  // Connects the buttons to `dialog`, in place of any dialog connected before; RunModal
  // does it first.
  void Attach(DialogCommands& dialog);
  // On the window's thread, before start-up; nullptr stops following it.
  void FollowStartup(StartupView* view) { startup_view_ = view; }
  [[nodiscard]] const QIcon& Icon() const { return icon_; }
  // The calls other threads have made into the window so far.
  [[nodiscard]] WorkerCalls& CallsFromWorkers() { return worker_calls_; }

  // The widgets, for tests and screenshots.
  [[nodiscard]] QDialog& Widget();
  [[nodiscard]] QWidget* Control(ControlId id) const;
  // The window menu's About item, or nullptr while there is none.
  [[nodiscard]] QAction* AboutAction() const { return about_; }

 private:
  class Dialog;
  class Line;
  class Bar;
  class Switch;

  ProcessEnd end_process_;
  QIcon icon_;
  std::unique_ptr<Dialog> dialog_;
  // Download notices that came before the window was shown; the window owns them.
  std::vector<QMessageBox*> pending_notices_;
  std::map<ControlId, std::unique_ptr<Line>> lines_;
  std::map<ControlId, std::unique_ptr<Switch>> buttons_;
  std::unique_ptr<Bar> progress_;
  QAction* about_ = nullptr;
  std::vector<QMetaObject::Connection> clicks_;
  StartupView* startup_view_ = nullptr;
  WorkerCalls worker_calls_;

  void HeadingShown(const QString& text);
  void EndStartupView();
  void PresentNow();
  static void ShowNoticeBox(QMessageBox* box);
};

}  // namespace orx

#endif  // ORX_PLATFORM_QT_QT_MAIN_WINDOW_H
