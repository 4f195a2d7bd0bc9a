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

#include "background_card.h"
#include "platform/win32/picture_layout.h"
#include "platform/win32/win32_main_window.h"
#include "resources/resource.h"

namespace orx {
namespace {

// Reads at most 255 characters, as the last place in the buffer is for the terminating null. The
// buffer starts zeroed, so a control that is missing or has no text gives an empty string.
std::wstring ControlText(HWND window, int id) {
  std::array<wchar_t, 256> text{};
  GetDlgItemTextW(window, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// GoogleTest builds a new fixture for each test, so each one starts with its own dialog and leaves
// no text, scale or menu item to the next.
class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp and the test body does not run, so window_ is never used while
    // still null.
    if (std::getenv("DISPLAY") == nullptr) {
      GTEST_SKIP() << "no display";
    }
    // The callback only records the code, so a test can press Exit and still check the result
    // afterwards.
    window_ = std::make_unique<Win32MainWindow>(GetModuleHandleW(nullptr),
                                                [this](int code) { ended_with_ = code; });
    ASSERT_TRUE(window_->Created());
  }
  HWND Handle() const { return window_->Handle(); }

  std::unique_ptr<Win32MainWindow> window_;
  // Stays -1 until the dialog's callback reports a code.
  int ended_with_ = -1;
};

TEST_F(MainDialog, ControlsComeFromTheTemplateAndStayHiddenUntilPresented) {
  EXPECT_FALSE(IsWindowVisible(Handle()));
  std::array<wchar_t, 64> caption{};
  GetWindowTextW(Handle(), caption.data(), static_cast<int>(caption.size()));
  EXPECT_STREQ(caption.data(), L"ORX Prerequisite CheckApp");
  EXPECT_EQ(ControlText(Handle(), IDC_SCAN_SYSTEM), L"&Scan System");

  // The check mark lies outside Latin-1, so the text survives only if it stays UTF-16 all the way
  // to the control.
  window_->Text(ControlId::kDetailsText).SetText(u"caf\u00e9 \u2713\r\nline two");
  EXPECT_EQ(ControlText(Handle(), IDC_DETAILS_TEXT), L"caf\u00e9 \u2713\r\nline two");
  window_->Progress().SetPosition(60);
  EXPECT_EQ(SendDlgItemMessageW(Handle(), IDC_PROGRESS, PBM_GETPOS, 0, 0), 60);
  window_->Button(ControlId::kStop).SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Handle(), IDC_STOP)));

  window_->Present();
  EXPECT_TRUE(IsWindowVisible(Handle()));
  EXPECT_NE(SendMessageW(Handle(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(MainDialog, TheAboutItemIsAppendedToTheSystemMenu) {
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  ASSERT_NE(menu, nullptr);
  const int before = GetMenuItemCount(menu);
  window_->AddAboutMenuItem(u"&About ORXPrerequisitCheckApp...");
  // Two entries are added and positions count from zero: with 7 items before, there are 9 after
  // and About is at position 8.
  ASSERT_EQ(GetMenuItemCount(menu), before + 2);
  EXPECT_EQ(GetMenuItemID(menu, before + 1), static_cast<UINT>(IDM_ABOUTBOX));
  std::array<wchar_t, 64> text{};
  GetMenuStringW(menu, before + 1, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
  EXPECT_STREQ(text.data(), L"&About ORXPrerequisitCheckApp...");
}

TEST_F(MainDialog, WorkerThreadsReachTheControlsThroughTheUiThread) {
  const DWORD ui_thread = GetCurrentThreadId();
  std::atomic<DWORD> ran_on{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    window_->RunOnUiThread([&] {
      ran_on = GetCurrentThreadId();
      window_->Text(ControlId::kHeadingLine).SetText(u"from the worker");
    });
    // Set only after RunOnUiThread returns. The checks after the join rely on the function having
    // run by then.
    done = true;
  });
  // The UI thread keeps pumping, as the dialog's loop does, until the request is served.
  MSG message{};
  // Joining before this loop could deadlock, with the worker waiting for a UI thread that no
  // longer handles messages.
  while (!done) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
      DispatchMessageW(&message);
    } else {
      // Setting done posts no message, so the wait is cut off after 10 ms to read the flag again.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  worker.join();
  EXPECT_EQ(ran_on, ui_thread);
  EXPECT_EQ(ControlText(Handle(), IDC_HEADING_LINE), L"from the worker");
}

// Each control's box in the dialog's client area.
RECT ControlBox(HWND window, int id) {
  RECT box{};
  GetWindowRect(GetDlgItem(window, id), &box);
  // A null source window means screen coordinates; the RECT is converted as two points, its
  // top-left and bottom-right corners.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
  return box;
}

void ExpectTheLayoutOfTheBackgroundAt(HWND window, int dpi) {
  SCOPED_TRACE(dpi);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, ScaledPixels(PictureLayout::kPictureSize.cx, dpi));
  EXPECT_EQ(client.bottom, ScaledPixels(PictureLayout::kPictureSize.cy, dpi));
  for (const int id : {IDC_HEADING_LINE, IDC_DETAILS_TEXT, IDC_RESULT_LINE, IDC_PROGRESS}) {
    // AtDpi grows the card by a pixel on each side, which loosens this check but tightens the
    // Overlap checks below. At 192 DPI the card is (41,159)-(1149,873).
    EXPECT_TRUE(test::Inside(ControlBox(window, id), test::AtDpi(test::kCardInside, dpi))) << id;
  }
  for (const int id : {IDC_SCAN_SYSTEM, IDC_STOP, IDC_EXIT, IDC_VIEW_REPORT}) {
    const RECT box = ControlBox(window, id);
    EXPECT_TRUE(test::Inside(box, client)) << id;
    EXPECT_FALSE(test::Overlap(box, test::AtDpi(test::kFooterText, dpi))) << id;
    EXPECT_FALSE(test::Overlap(box, test::AtDpi(test::kCardInside, dpi))) << id;
  }
  // The details keep their size in dialog units: 354 x 161 at 1.5 x 1.625 pixels each.
  const RECT details = ControlBox(window, IDC_DETAILS_TEXT);
  EXPECT_EQ(details.right - details.left, MulDiv(531, dpi, 96));
  // 161 x 1.625 is 261.625, or 2093 / 8. Keeping the fraction until the single rounding gives 262
  // at 96 DPI and 523 at 192, where doubling 262 would give 524.
  EXPECT_EQ(details.bottom - details.top, MulDiv(2093, dpi, 8 * 96));
}

TEST_F(MainDialog, TheControlsSitOnTheBackgroundAtEveryScale) {
  ExpectTheLayoutOfTheBackgroundAt(Handle(), WindowDpi(Handle()));
  // A move to a monitor of another scale, as Windows announces it.
  for (const int dpi : {192, 120, 144, 96}) {
    // The 900 x 700 size is the same for every scale while the expected client area follows the
    // DPI, so only the position of this rectangle is expected to be kept.
    RECT suggested{40, 30, 40 + 900, 30 + 700};
    SendMessageW(Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    ExpectTheLayoutOfTheBackgroundAt(Handle(), dpi);
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 30);
  }
}

TEST_F(MainDialog, ScanSystemIsTheDefaultButton) {
  const LRESULT default_id = SendMessageW(Handle(), DM_GETDEFID, 0, 0);
  // The reply packs a flag in the high word and the button's ID in the low word; without the flag
  // the ID means nothing.
  EXPECT_EQ(HIWORD(default_id), DC_HASDEFID);
  EXPECT_EQ(LOWORD(default_id), IDC_SCAN_SYSTEM);
}

TEST_F(MainDialog, ExitEndsTheProcessWithCodeOne) {
  // SendMessageW returns after the dialog has handled the command, so the code can be checked at
  // once without a message loop.
  SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED), 0);
  EXPECT_EQ(ended_with_, Win32MainWindow::kExitButtonCode);
}

}  // namespace
}  // namespace orx
