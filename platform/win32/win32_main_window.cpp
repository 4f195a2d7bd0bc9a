#include "platform/win32/win32_main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/wide_string.h"
#include "resources/resource.h"

namespace orx {
namespace {

// The request a worker thread sends: lParam points at the action to run.
constexpr UINT kRunActionMessage = WM_APP + 1;
// Carries a heap-allocated Notice; the window's procedure takes it over.
constexpr UINT kShowNoticeMessage = WM_APP + 2;

constexpr int kProgressLast = 100;
constexpr COLORREF kWarningRed = RGB(255, 0, 0);
// DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, then the style.
constexpr std::size_t kExtendedTemplateStyleOffset = 12;
constexpr WORD kExtendedTemplateSignature = 0xFFFF;
// DLGTEMPLATE (the classic form) starts with the style.
constexpr std::size_t kClassicTemplateStyleOffset = 0;
// The system menu's own commands sit above 0xF000 and use the low four bits themselves.
constexpr WPARAM kSystemCommandMask = 0xFFF0;

// A copy of the dialog template without WS_VISIBLE: the window must stay hidden until
// start-up has passed its gates and filled the lines.
std::vector<std::byte> HiddenTemplate(HINSTANCE instance, int id) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));  // RT_DIALOG
  HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  const DWORD size = found != nullptr ? SizeofResource(instance, found) : 0;
  if (bytes == nullptr || size < kExtendedTemplateStyleOffset + sizeof(DWORD)) {
    return {};
  }
  std::vector<std::byte> copy(size + sizeof(DWORD));  // DWORD-aligned storage
  std::memcpy(copy.data(), bytes, size);
  WORD signature = 0;
  std::memcpy(&signature, copy.data() + sizeof(WORD), sizeof signature);
  const std::size_t offset = signature == kExtendedTemplateSignature ? kExtendedTemplateStyleOffset
                                                                     : kClassicTemplateStyleOffset;
  DWORD style = 0;
  std::memcpy(&style, copy.data() + offset, sizeof style);
  style &= ~static_cast<DWORD>(WS_VISIBLE);
  std::memcpy(copy.data() + offset, &style, sizeof style);
  return copy;
}

// Window messages carry pointers and handles in their integer parameters; this is the
// one place where they become pointers again.
template <typename Pointer>
Pointer FromMessageParameter(LONG_PTR parameter) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the message protocol stores pointers so
  return reinterpret_cast<Pointer>(parameter);
}

INT_PTR CALLBACK AboutProcedure(HWND window, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  if (message == WM_INITDIALOG) {
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(window, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

class Win32MainWindow::Label final : public TextControl {
 public:
  Label(Win32MainWindow& owner, HWND control, bool heading)
      : owner_(owner), control_(control), heading_(heading) {}
  void SetText(std::u16string_view text) override {
    owner_.RunOnUiThread([&] {
      SetWindowTextW(control_, ToWide(text).c_str());
      // Before the window is shown, start-up's status window says what it is doing.
      if (heading_ && owner_.startup_view_ != nullptr && !text.empty()) {
        owner_.startup_view_->ShowStatus(text);
      }
    });
  }

 private:
  Win32MainWindow& owner_;
  HWND control_;
  bool heading_;
};

class Win32MainWindow::Bar final : public ProgressControl {
 public:
  explicit Bar(HWND control) : control_(control) {
    SendMessageW(control_, PBM_SETRANGE32, 0, kProgressLast);
  }
  void SetPosition(int position) override { SendMessageW(control_, PBM_SETPOS, position, 0); }
  void SetVisible(bool visible) override { ShowWindow(control_, visible ? SW_SHOW : SW_HIDE); }

 private:
  HWND control_;
};

class Win32MainWindow::Push final : public ButtonControl {
 public:
  explicit Push(HWND control) : control_(control) {}
  void SetEnabled(bool enabled) override { EnableWindow(control_, enabled ? TRUE : FALSE); }
  void SetFocus() override {
    // Through the dialog manager, which also makes the button the default one.
    SendMessageW(GetParent(control_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control_), TRUE);
  }

 private:
  HWND control_;
};

Win32MainWindow::Win32MainWindow(HINSTANCE instance, ProcessEnd end_process)
    : instance_(instance), end_process_(std::move(end_process)), ui_thread_(GetCurrentThreadId()) {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  background_ = static_cast<HBITMAP>(LoadImageW(instance_, MAKEINTRESOURCEW(IDB_BACKGROUND),
                                                IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  large_icon_ =
      static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  small_icon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDR_MAINFRAME),
                                              IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
  const std::vector<std::byte> hidden =
      HiddenTemplate(instance_, IDD_ORXPREREQUISITCHECKAPP_DIALOG);
  if (hidden.empty()) {
    return;
  }
  window_ = CreateDialogIndirectParamW(instance_, reinterpret_cast<LPCDLGTEMPLATEW>(hidden.data()),
                                       nullptr, &DialogProcedure, reinterpret_cast<LPARAM>(this));
  if (window_ == nullptr) {
    return;
  }
  for (const ControlId id :
       {ControlId::kHeadingLine, ControlId::kDetailsText, ControlId::kResultLine}) {
    labels_[id] = std::make_unique<Label>(*this, GetDlgItem(window_, static_cast<int>(id)),
                                          id == ControlId::kHeadingLine);
  }
  for (const ControlId id :
       {ControlId::kScanSystem, ControlId::kStop, ControlId::kExit, ControlId::kViewReport}) {
    buttons_[id] = std::make_unique<Push>(GetDlgItem(window_, static_cast<int>(id)));
  }
  progress_ = std::make_unique<Bar>(GetDlgItem(window_, static_cast<int>(ControlId::kProgressBar)));
  layout_ = std::make_unique<PictureLayout>(window_);
  layout_->Apply(WindowDpi(window_));
}

Win32MainWindow::~Win32MainWindow() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
  for (HGDIOBJ owned : {static_cast<HGDIOBJ>(background_)}) {
    if (owned != nullptr) {
      DeleteObject(owned);
    }
  }
  for (HICON icon : {large_icon_, small_icon_}) {
    if (icon != nullptr) {
      DestroyIcon(icon);
    }
  }
}

TextControl& Win32MainWindow::Text(ControlId id) { return *labels_.at(id); }
ProgressControl& Win32MainWindow::Progress() { return *progress_; }
ButtonControl& Win32MainWindow::Button(ControlId id) { return *buttons_.at(id); }

void Win32MainWindow::AddAboutMenuItem(std::u16string_view text) {
  HMENU menu = GetSystemMenu(window_, FALSE);
  if (menu == nullptr) {
    return;
  }
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, IDM_ABOUTBOX, ToWide(text).c_str());
}

void Win32MainWindow::SetResultLineWarning(bool warning) {
  result_warning_ = warning;
  InvalidateRect(GetDlgItem(window_, static_cast<int>(ControlId::kResultLine)), nullptr, TRUE);
}

std::wstring Win32MainWindow::Caption() const {
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(
      GetWindowTextW(window_, caption.data(), static_cast<int>(caption.size()))));
  return caption;
}

void Win32MainWindow::EndStartupView() {
  if (startup_view_ != nullptr) {
    startup_view_->Dismiss();
    startup_view_ = nullptr;
  }
}

void Win32MainWindow::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                  MessageIcon icon) {
  const UINT type = icon == MessageIcon::kWarning ? MB_ICONWARNING : MB_ICONERROR;
  RunOnUiThread([&] {
    EndStartupView();
    MessageBoxExW(window_, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK | type,
                  MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  });
}

void Win32MainWindow::ShowDownloadNotice(const DownloadNotice& notice) {
  worker_calls_.Count();
  // Posted: neither start-up nor the scan waits until the user has read it.
  auto posted = std::make_unique<Notice>(Notice{ToWide(notice.text), ToWide(notice.caption)});
  if (PostMessageW(window_, kShowNoticeMessage, 0, reinterpret_cast<LPARAM>(posted.get())) != 0) {
    // The window's procedure owns it from here.
    (void)posted.release();
  }
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): handed over through the message queue

bool Win32MainWindow::AskYesNo(std::u16string_view text, std::u16string_view caption) {
  bool yes = false;
  RunOnUiThread([&] {
    EndStartupView();
    yes = MessageBoxExW(window_, ToWide(text).c_str(), ToWide(caption).c_str(),
                        MB_YESNO | MB_ICONQUESTION,
                        MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)) == IDYES;
  });
  return yes;
}

void Win32MainWindow::Present() {
  RunOnUiThread([this] { EndStartupView(); });
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon_));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  // Centred on the mouse pointer, kept on the screen's work area.
  POINT pointer{};
  RECT frame{};
  RECT work{};
  if (GetCursorPos(&pointer) != 0 && GetWindowRect(window_, &frame) != 0 &&
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) != 0) {
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG left = std::max(work.left, std::min(pointer.x - width / 2, work.right - width));
    const LONG top = std::max(work.top, std::min(pointer.y - height / 2, work.bottom - height));
    SetWindowPos(window_, HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE);
  }
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void Win32MainWindow::RunOnUiThread(const std::function<void()>& action) {
  if (GetCurrentThreadId() == ui_thread_) {
    action();
    return;
  }
  worker_calls_.Count();
  // SendMessage returns once the UI thread has run the action. A window that is gone
  // runs nothing; the program is ending then.
  SendMessageW(window_, kRunActionMessage, 0, reinterpret_cast<LPARAM>(&action));
}

void Win32MainWindow::ShowNoticeBox(const Notice& notice) {
  MessageBoxExW(window_, notice.text.c_str(), notice.caption.c_str(), MB_OK | MB_ICONWARNING,
                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

int Win32MainWindow::RunModal(DialogCommands& dialog) {
  logic_ = &dialog;
  if (pending_notice_) {
    const std::unique_ptr<Notice> notice = std::move(pending_notice_);
    ShowNoticeBox(*notice);
  }
  MSG message{};
  while (!closed_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window_, &message) == 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  dialog.OnEnding();
  logic_ = nullptr;
  // Scan threads may be waiting in SendMessage for this thread; the dialog's destructor
  // would wait for them in vain.
  end_process_(kClosedCode);
  return kClosedCode;
}

int Win32MainWindow::ExitCodeFor(StartupRefusal /*refusal*/) {
  // Elevation is settled by the manifest before the program starts, so no refusal here
  // leads to a second instance whose code would have to be passed on.
  return kRefusedCode;
}

INT_PTR CALLBACK Win32MainWindow::DialogProcedure(HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lparam);
    return TRUE;
  }
  auto* self = FromMessageParameter<Win32MainWindow*>(GetWindowLongPtrW(window, DWLP_USER));
  return self != nullptr ? self->OnMessage(message, wparam, lparam) : FALSE;
}

INT_PTR Win32MainWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kRunActionMessage:
      (*FromMessageParameter<const std::function<void()>*>(lparam))();
      return TRUE;
    case kShowNoticeMessage: {
      std::unique_ptr<Notice> notice(FromMessageParameter<Notice*>(lparam));
      if (logic_ == nullptr) {
        // Start-up is still going on: the notice stands over the main window once the
        // window is there and answers.
        pending_notice_ = std::move(notice);
        return TRUE;
      }
      ShowNoticeBox(*notice);
      return TRUE;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wparam));
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wparam & kSystemCommandMask) == IDM_ABOUTBOX) {
        DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_ABOUTBOX), window_, &AboutProcedure, 0);
        return TRUE;
      }
      return FALSE;
    case WM_ERASEBKGND:
      PaintBackground(FromMessageParameter<HDC>(static_cast<LONG_PTR>(wparam)));
      return TRUE;
    case WM_DPICHANGED: {
      if (layout_ == nullptr) {
        return FALSE;
      }
      // Moved to a monitor of another scale (Windows 8.1 and later): the layout follows,
      // at the place Windows suggests.
      layout_->ChangeDpi(HIWORD(wparam));
      const auto* suggested = FromMessageParameter<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    }
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(large_icon_);
    case WM_CTLCOLORSTATIC: {
      auto* device = FromMessageParameter<HDC>(static_cast<LONG_PTR>(wparam));
      SetBkMode(device, TRANSPARENT);
      if (result_warning_ && GetDlgCtrlID(FromMessageParameter<HWND>(lparam)) ==
                                 static_cast<int>(ControlId::kResultLine)) {
        SetTextColor(device, kWarningRed);
      }
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    }
    case WM_CLOSE:
      closed_ = true;
      PostMessageW(window_, WM_NULL, 0, 0);  // wakes the message loop
      return TRUE;
    default:
      return FALSE;
  }
}

void Win32MainWindow::OnCommand(int id) {
  switch (id) {
    case static_cast<int>(ControlId::kScanSystem):
      if (logic_ != nullptr) {
        logic_->OnScanSystem();
      }
      break;
    case static_cast<int>(ControlId::kStop):
      if (logic_ != nullptr) {
        logic_->OnStop();
      }
      break;
    case static_cast<int>(ControlId::kViewReport):
      if (logic_ != nullptr) {
        logic_->OnViewReport();
      }
      break;
    case static_cast<int>(ControlId::kExit):
      if (logic_ != nullptr) {
        logic_->OnEnding();
      }
      end_process_(kExitButtonCode);
      break;
    case IDOK:
    case IDCANCEL:
      // Enter and Esc close the dialog, as the dialog manager's default does.
      closed_ = true;
      PostMessageW(window_, WM_NULL, 0, 0);
      break;
    default:
      break;
  }
}

void Win32MainWindow::PaintBackground(HDC device) const {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(device, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (IsIconic(window_) != 0) {
    const int left = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int top = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(device, left, top, large_icon_);
    return;
  }
  if (background_ == nullptr || layout_ == nullptr) {
    return;
  }
  HDC memory = CreateCompatibleDC(device);
  HGDIOBJ previous = SelectObject(memory, background_);
  BITMAP picture{};
  GetObjectW(background_, sizeof picture, &picture);
  // The picture at the window's scale, where the layout put the controls on it.
  const SIZE size = layout_->PictureSize();
  SetStretchBltMode(device, HALFTONE);
  SetBrushOrgEx(device, 0, 0, nullptr);
  StretchBlt(device, 0, 0, size.cx, size.cy, memory, 0, 0, picture.bmWidth, picture.bmHeight,
             SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace orx
