// Runs the application's start-up on a worker thread while the window's thread shows
// what it is doing in a small status window, so that a double-click never meets minutes
// of nothing while the requirements file downloads behind a silent server or proxy. The
// status window names the address; its Cancel button gives up on the download (start-up
// goes on with the local file), and closing it ends the program. Once start-up hands over
// the dialog, the main window runs on the window's thread as before.
//
// It does not decide what start-up does; it only moves it off the window's thread.
#ifndef ORX_PLATFORM_WIN32_WIN32_STARTUP_STATUS_H
#define ORX_PLATFORM_WIN32_WIN32_STARTUP_STATUS_H

#include <windows.h>

#include <string>

#include "platform/front_end.h"
#include "platform/startup_hand_over.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/wininet_http_client.h"

namespace orx {

// The small window itself: a line of text and Cancel.
class Win32StartupStatusWindow final : public Win32MainWindow::StartupView {
 public:
  // `cancel` on Cancel (or Esc), once; `close` when the window is closed.
  Win32StartupStatusWindow(HINSTANCE instance, const std::wstring& caption, HICON icon,
                           std::function<void()> cancel, std::function<void()> close);
  ~Win32StartupStatusWindow() override;
  Win32StartupStatusWindow(const Win32StartupStatusWindow&) = delete;
  Win32StartupStatusWindow& operator=(const Win32StartupStatusWindow&) = delete;

  // Shows the window with `text`, or changes its text. On the window's thread.
  void ShowStatus(std::u16string_view text) override;
  void Dismiss() override;

  [[nodiscard]] HWND Handle() const { return window_; }
  // Whether a message belongs to the window's keyboard handling (Tab, Esc, Enter).
  bool HandleDialogMessage(MSG& message) const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void OnCancel();

  std::function<void()> cancel_;
  std::function<void()> close_;
  HWND window_ = nullptr;
  HWND text_ = nullptr;
  HWND cancel_button_ = nullptr;
  HFONT font_ = nullptr;
};

class Win32WorkerStartup final : public FrontEnd {
 public:
  // Without `downloads` the status window has no working Cancel and 407 asks nobody.
  Win32WorkerStartup(Win32MainWindow& window, WinInetHttpClient* downloads,
                     const Win32MainWindow::ProcessEnd& end_process);
  ~Win32WorkerStartup() override;
  Win32WorkerStartup(const Win32WorkerStartup&) = delete;
  Win32WorkerStartup& operator=(const Win32WorkerStartup&) = delete;

  // On the window's thread: runs `app` and gives its exit code.
  int Run(Application& app);

  MainWindow& Window() override { return window_; }
  // From the start-up thread: the window's thread runs the dialog.
  int RunModal(DialogCommands& dialog) override;
  int ExitCodeFor(StartupRefusal refusal) override { return window_.ExitCodeFor(refusal); }

 private:
  // After the status window was closed: ends the process once start-up is past its
  // download, or after a few seconds.
  void EndAfterTheDownload();

  Win32MainWindow& window_;
  WinInetHttpClient* downloads_;
  Win32MainWindow::ProcessEnd end_process_;
  // Set by the status window's close button, on the window's thread.
  bool close_asked_ = false;
  Win32StartupStatusWindow status_;
  HANDLE startup_over_;
  StartupHandOver hand_over_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_STARTUP_STATUS_H
