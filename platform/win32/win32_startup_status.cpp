/*
 * Keeps the window's thread answering messages while the application's start-up runs on a second
 * thread. Run starts that thread and pumps messages until an event says that start-up has ended or
 * wants its dialog, which then runs on the window's thread. Button and close messages reach the
 * status window's procedure, which calls back into the worker object: both set the download
 * client's cancel flag, and closing also sets a flag that the message loop checks. That close flag
 * needs no lock, as it is touched on the window's thread alone.
 */
#include "platform/win32/win32_startup_status.h"

#include <thread>
#include <utility>

#include "platform/win32/wide_string.h"

namespace orx {
namespace {

constexpr wchar_t kWindowClass[] = L"OrxStartupStatus";
// IsDialogMessageW turns Esc into a command with IDCANCEL, so with this id on the button, key and
// click arrive as the same message.
constexpr int kCancelId = IDCANCEL;
// In pixels at 96 dots per inch; scaled with the system's setting.
constexpr int kTextWidth = 460;
constexpr int kTextHeight = 48;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kBaseDpi = 96;

// At 144 dots per inch the text width of 460 becomes 460 * 144 / 96 = 690.
int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, kBaseDpi); }

void RegisterWindowClass(HINSTANCE instance, HICON icon) {
  WNDCLASSEXW klass{};
  klass.cbSize = sizeof klass;
  klass.lpfnWndProc = DefWindowProcW;  // replaced per window in the constructor
  klass.hInstance = instance;
  klass.hIcon = icon;
  klass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  klass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  klass.lpszClassName = kWindowClass;
  RegisterClassExW(&klass);  // a second registration fails harmlessly
}

}  // namespace

Win32StartupStatusWindow::Win32StartupStatusWindow(HINSTANCE instance, const std::wstring& caption,
                                                   HICON icon, std::function<void()> cancel,
                                                   std::function<void()> close)
    : cancel_(std::move(cancel)), close_(std::move(close)) {
  RegisterWindowClass(instance, icon);
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kBaseDpi;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // If the metrics cannot be read, font_ stays null and the controls keep their default font.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != 0) {
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  }
  const int margin = Scaled(kMargin, dpi);
  const int text_width = Scaled(kTextWidth, dpi);
  const int text_height = Scaled(kTextHeight, dpi);
  const int button_width = Scaled(kButtonWidth, dpi);
  const int button_height = Scaled(kButtonHeight, dpi);
  // Unscaled, the client area is 460 + 24 = 484 wide and 48 + 26 + 36 = 110 high; the button spans
  // 72 to 98, which leaves the margin of 12 below it.
  RECT frame{0, 0, text_width + 2 * margin, text_height + button_height + 3 * margin};
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  window_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kWindowClass,
                            caption.c_str(), kStyle, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                            nullptr, instance, nullptr);
  // A failed creation leaves a usable object: the other methods test window_ first, and with a
  // null Handle the download client asks for no credentials.
  if (window_ == nullptr) {
    return;
  }
  // The owner's address goes in before the procedure is swapped, so Procedure finds it from its
  // first message on.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  text_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin,
                          margin, text_width, text_height, window_, nullptr, instance, nullptr);
  cancel_button_ = CreateWindowExW(
      0, L"BUTTON", L"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      margin + text_width - button_width, 2 * margin + text_height, button_width, button_height,
      window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCancelId)), instance, nullptr);
  for (HWND control : {text_, cancel_button_}) {
    if (control != nullptr && font_ != nullptr) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
  }
}

Win32StartupStatusWindow::~Win32StartupStatusWindow() {
  if (window_ != nullptr) {
    // With the address cleared, messages sent during destruction go to DefWindowProcW and no
    // longer reach this object. The font is deleted last because the controls draw with it.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (font_ != nullptr) {
    DeleteObject(font_);
  }
}

void Win32StartupStatusWindow::ShowStatus(std::u16string_view text) {
  if (window_ == nullptr) {
    return;
  }
  SetWindowTextW(text_, ToWide(text).c_str());
  // Only a hidden window is brought to the front; later text changes leave the user's focus alone.
  if (IsWindowVisible(window_) == 0) {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(cancel_button_);
  }
  UpdateWindow(window_);
}

void Win32StartupStatusWindow::Dismiss() {
  if (window_ != nullptr) {
    ShowWindow(window_, SW_HIDE);
  }
}

bool Win32StartupStatusWindow::HandleDialogMessage(MSG& message) const {
  return window_ != nullptr && IsWindowVisible(window_) != 0 &&
         IsDialogMessageW(window_, &message) != 0;
}

void Win32StartupStatusWindow::OnCancel() {
  // Cancel gives up on the download once; the window stays until start-up is over.
  if (cancel_button_ != nullptr && IsWindowEnabled(cancel_button_) != 0) {
    // Disabled before the callback runs, so a repeated Cancel stops at the test above.
    EnableWindow(cancel_button_, FALSE);
    if (cancel_) {
      cancel_();
    }
  }
}

LRESULT CALLBACK Win32StartupStatusWindow::Procedure(HWND window, UINT message, WPARAM wparam,
                                                     LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the window keeps its owner's address so
  auto* self =
      reinterpret_cast<Win32StartupStatusWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    if (message == WM_COMMAND && LOWORD(wparam) == kCancelId) {
      self->OnCancel();
      return 0;
    }
    // Not passed on to DefWindowProcW, which would destroy the window and leave window_ stale.
    if (message == WM_CLOSE) {
      if (self->close_) {
        self->close_();
      }
      return 0;
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Members are built in declaration order, so the event exists before hand_over_, whose callback
// signals it. The event is manual-reset: once set, it stays set for every later wait.
Win32WorkerStartup::Win32WorkerStartup(Win32MainWindow& window, WinInetHttpClient* downloads,
                                       const Win32MainWindow::ProcessEnd& end_process)
    : window_(window),
      downloads_(downloads),
      end_process_(end_process),
      status_(
          window.Instance(), window.Caption(), window.SmallIcon(),
          [downloads] {
            if (downloads != nullptr) {
              downloads->Cancel();
            }
          },
          [this, downloads] {
            // Runs inside message dispatch, so it only cancels and leaves a note; Run ends the
            // process after the dispatch returns.
            if (downloads != nullptr) {
              downloads->Cancel();
            }
            close_asked_ = true;
          }),
      startup_over_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      hand_over_([this] { SetEvent(startup_over_); }) {}

Win32WorkerStartup::~Win32WorkerStartup() {
  if (startup_over_ != nullptr) {
    CloseHandle(startup_over_);
  }
}

int Win32WorkerStartup::Run(Application& app) {
  window_.FollowStartup(&status_);
  if (downloads_ != nullptr) {
    // A proxy's credentials dialog stands over what the user sees: this window for now.
    downloads_->SetCredentialsWindow(status_.Handle());
  }
  // The thread borrows this object and `app`; the join below keeps both alive long enough.
  std::thread startup([this, &app] { hand_over_.Ended(app.Run(*this)); });
  // Serves the start-up's calls to the windows until it hands over the dialog or ends.
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &startup_over_, FALSE, INFINITE, QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0) {
      break;
    }
    MSG message{};
    // Empties the queue, since the wait above wakes only for input that has not been looked at
    // yet. Peeking also delivers calls sent from the start-up thread.
    while (!close_asked_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
      if (!status_.HandleDialogMessage(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    if (close_asked_) {
      EndAfterTheDownload();
    }
  }
  window_.FollowStartup(nullptr);
  status_.Dismiss();
  if (downloads_ != nullptr) {
    // The cancel flag outlasts the download it stopped, and Get returns kCancelled at once while
    // it is set.
    downloads_->Resume();
    downloads_->SetCredentialsWindow(window_.Handle());
  }
  hand_over_.RunHandedOver([this](DialogCommands& dialog) { return window_.RunModal(dialog); });
  // The exit code is read only after the start-up thread has reported its result through Ended.
  startup.join();
  return hand_over_.ExitCode(Win32MainWindow::kRefusedCode);
}

void Win32WorkerStartup::EndAfterTheDownload() {
  // The start-up's next call to the window comes once its cancelled download has ended
  // and removed its partial copy; ending before would leave that copy beside the
  // program. Only the calls sent meanwhile are served.
  const unsigned calls = window_.CallsFromWorkers().Seen();
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(kCloseWaitLimit.count());
  while (window_.CallsFromWorkers().Seen() == calls) {
    const ULONGLONG now = GetTickCount64();
    // Testing the deadline first keeps the unsigned `deadline - now` from wrapping round to a huge
    // wait.
    if (now >= deadline ||
        MsgWaitForMultipleObjects(1, &startup_over_, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_SENDMESSAGE) == WAIT_OBJECT_0) {
      break;
    }
    // Peeking serves the pending sent calls even though nothing is removed; posted input such as
    // clicks stays queued.
    MSG message{};
    (void)PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  end_process_(Win32MainWindow::kClosedCode);
}

// Called on the start-up thread; the dialog itself runs in Run, through RunHandedOver.
int Win32WorkerStartup::RunModal(DialogCommands& dialog) { return hand_over_.HandOver(dialog); }

}  // namespace orx
