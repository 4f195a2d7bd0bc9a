// The main dialog as a real Win32 dialog, made from dialog template 102 of the
// executable's resources. Worker threads reach its controls through SendMessage, so
// every control change happens on the thread that created the window.
#ifndef ORX_PLATFORM_WIN32_WIN32_MAIN_WINDOW_H
#define ORX_PLATFORM_WIN32_WIN32_MAIN_WINDOW_H

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/front_end.h"
#include "platform/win32/picture_layout.h"
#include "platform/window_layer.h"
#include "platform/worker_calls.h"

namespace orx {

class Win32MainWindow final : public MainWindow, public FrontEnd {
 public:
  // Ends the process at once with the given code (Exit, and closing the window, whose
  // scan threads may be waiting for this thread).
  using ProcessEnd = std::function<void(int exit_code)>;

  // What start-up shows before the window appears (win32_startup_status.h): the heading
  // line's texts until the window is presented or a message is shown. On the UI thread.
  class StartupView {
   public:
    virtual ~StartupView() = default;
    virtual void ShowStatus(std::u16string_view text) = 0;
    virtual void Dismiss() = 0;
  };

  // Creates the dialog hidden; Created() tells whether that worked (it needs a display).
  Win32MainWindow(HINSTANCE instance, ProcessEnd end_process);
  ~Win32MainWindow() override;
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  [[nodiscard]] bool Created() const { return window_ != nullptr; }
  [[nodiscard]] HWND Handle() const { return window_; }
  [[nodiscard]] HINSTANCE Instance() const { return instance_; }
  [[nodiscard]] HICON SmallIcon() const { return small_icon_; }
  [[nodiscard]] std::wstring Caption() const;
  void FollowStartup(StartupView* view) { startup_view_ = view; }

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
  // The calls other threads have made into the window so far: the start-up's owner
  // learns from them that start-up has gone on past what it was waiting for.
  [[nodiscard]] WorkerCalls& CallsFromWorkers() { return worker_calls_; }

  MainWindow& Window() override { return *this; }
  int RunModal(DialogCommands& dialog) override;
  int ExitCodeFor(StartupRefusal refusal) override;

  static constexpr int kExitButtonCode = 1;
  static constexpr int kClosedCode = 0;
  static constexpr int kRefusedCode = 0;

 private:
  // A download notice on its way to the window's thread.
  struct Notice {
    std::wstring text;
    std::wstring caption;
  };
  void ShowNoticeBox(const Notice& notice);
  class Label;
  class Bar;
  class Push;
  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnCommand(int id);
  void PaintBackground(HDC device) const;
  void EndStartupView();

  HINSTANCE instance_;
  ProcessEnd end_process_;
  WorkerCalls worker_calls_;
  // A download notice that came before the dialog ran; shown when it starts.
  std::unique_ptr<Notice> pending_notice_;
  HWND window_ = nullptr;
  DWORD ui_thread_ = 0;
  HBITMAP background_ = nullptr;
  HICON large_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  bool result_warning_ = false;
  bool closed_ = false;
  DialogCommands* logic_ = nullptr;
  StartupView* startup_view_ = nullptr;
  std::map<ControlId, std::unique_ptr<Label>> labels_;
  std::map<ControlId, std::unique_ptr<Push>> buttons_;
  std::unique_ptr<Bar> progress_;
  std::unique_ptr<PictureLayout> layout_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_MAIN_WINDOW_H
