// The Win32 dialog made from the executable's template 102, on Wine's display driver
// (needs a display: the test stage runs Xvfb).
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/win32/win32_main_window.h"
#include "resources/resource.h"

namespace orx {
namespace {

// Returns at most 255 characters, cutting longer text; the zeroed buffer leaves an empty string if
// nothing could be read.
std::wstring ControlText(HWND window, int id) {
  std::array<wchar_t, 256> text{};
  GetDlgItemTextW(window, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Gives each test its own window. The callback only stores the exit code, so a test can press Exit
// and still check the outcome.
class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so Handle is not called on the null
    // window_.
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP() << "no display";
    }
    window_ = std::make_unique<Win32MainWindow>(GetModuleHandleW(nullptr),
                                                [this](int code) { ended_with_ = code; });
    ASSERT_TRUE(window_->Created());
  }
  HWND Handle() const { return window_->Handle(); }

  std::unique_ptr<Win32MainWindow> window_;
  int ended_with_ = -1;
};

TEST_F(MainDialog, ControlsComeFromTheTemplateAndStayHiddenUntilPresented) {
  EXPECT_FALSE(IsWindowVisible(Handle()));
  std::array<wchar_t, 64> caption{};
  GetWindowTextW(Handle(), caption.data(), static_cast<int>(caption.size()));
  EXPECT_STREQ(caption.data(), L"ORX Prerequisite CheckApp");
  EXPECT_EQ(ControlText(Handle(), IDC_SCAN_SYSTEM), L"&Scan System");

  // The accented letter and the check mark show that text beyond ASCII arrives unchanged, here
  // while the window is still hidden.
  window_->Text(ControlId::kDetailsText).SetText(u"caf\u00e9 \u2713\r\nline two");
  EXPECT_EQ(ControlText(Handle(), IDC_DETAILS_TEXT), L"caf\u00e9 \u2713\r\nline two");
  window_->Progress().SetPosition(60);
  // Asks the control itself by message, so the check does not rest on the wrapper that set the
  // value.
  EXPECT_EQ(SendDlgItemMessageW(Handle(), IDC_PROGRESS, PBM_GETPOS, 0, 0), 60);
  window_->Button(ControlId::kStop).SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Handle(), IDC_STOP)));

  window_->Present();
  EXPECT_TRUE(IsWindowVisible(Handle()));
  EXPECT_NE(SendMessageW(Handle(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(MainDialog, TheAboutItemIsAppendedToTheSystemMenu) {
  // FALSE returns the window's own copy of the menu for changing; TRUE would reset it to the
  // default.
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  ASSERT_NE(menu, nullptr);
  const int before = GetMenuItemCount(menu);
  window_->AddAboutMenuItem(u"&About ORXPrerequisitCheckApp...");
  // Two entries are added and the About item is the last: with 7 before, the count becomes 9 and
  // the item sits at index 8.
  ASSERT_EQ(GetMenuItemCount(menu), before + 2);
  EXPECT_EQ(GetMenuItemID(menu, before + 1), static_cast<UINT>(IDM_ABOUTBOX));
  std::array<wchar_t, 64> text{};
  GetMenuStringW(menu, before + 1, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
  EXPECT_STREQ(text.data(), L"&About ORXPrerequisitCheckApp...");
}

TEST_F(MainDialog, WorkerThreadsReachTheControlsThroughTheUiThread) {
  const DWORD ui_thread = GetCurrentThreadId();
  // Atomic because one thread writes these while another may be reading them.
  std::atomic<DWORD> ran_on{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    window_->RunOnUiThread([&] {
      ran_on = GetCurrentThreadId();
      window_->Text(ControlId::kHeadingLine).SetText(u"from the worker");
    });
    done = true;
  });
  // The UI thread keeps pumping, as the dialog's loop does, until the request is served.
  MSG message{};
  // Joining without pumping could hang, since the worker may be waiting for this thread to serve
  // its request.
  while (!done) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
      DispatchMessageW(&message);
    } else {
      // Setting `done` posts no message, so the wait is cut to 10 ms to notice the flag even when
      // the queue stays empty.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  worker.join();
  EXPECT_EQ(ran_on, ui_thread);
  EXPECT_EQ(ControlText(Handle(), IDC_HEADING_LINE), L"from the worker");
}

TEST_F(MainDialog, ExitEndsTheProcessWithCodeOne) {
  // Within one thread SendMessage returns after the handler has run, so the stored code can be
  // checked at once.
  SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED), 0);
  EXPECT_EQ(ended_with_, Win32MainWindow::kExitButtonCode);
}

}  // namespace
}  // namespace orx
