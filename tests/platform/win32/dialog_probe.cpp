// Looks at the running program's main dialog from outside, as another process under the
// same Wine: finds the window by its caption and reads what the window system knows of
// it, never what the program says of itself.
//
//   orx_dialog_probe layout DPI     waits for the dialog, checks where its controls are
//                                   against the background picture at DPI and prints the
//                                   points a screenshot must show white or not
//   orx_dialog_probe scanning SECS  waits until a scan runs (Stop on, Scan System off)
//   orx_dialog_probe click ID       presses the dialog's button ID once the dialog takes
//                                   input (no message box over it) and the button is on
//
// Exit code 0 when everything holds, 1 otherwise (with the reasons on standard output).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "background_card.h"
#include "resources/resource.h"

namespace {

constexpr const wchar_t* kCaption = L"ORX Prerequisite CheckApp";

HWND WaitForDialog(DWORD milliseconds) {
  const ULONGLONG until = GetTickCount64() + milliseconds;
  do {
    HWND dialog = FindWindowW(L"#32770", kCaption);
    if (dialog != nullptr && IsWindowVisible(dialog) != 0) {
      return dialog;
    }
    Sleep(100);
  } while (GetTickCount64() < until);
  return nullptr;
}

RECT BoxInClient(HWND dialog, int id) {
  RECT box{};
  GetWindowRect(GetDlgItem(dialog, id), &box);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
  return box;
}

int failures = 0;

void Expect(bool holds, const char* what, int id, const RECT& box) {
  if (!holds) {
    ++failures;
    std::printf("FAIL control %d (%ld,%ld)-(%ld,%ld): %s\n", id, box.left, box.top, box.right,
                box.bottom, what);
  }
}

int CheckLayout(int dpi) {
  HWND dialog = WaitForDialog(90000);
  if (dialog == nullptr) {
    std::printf("FAIL no visible dialog\n");
    return 1;
  }
  Sleep(500);  // the first paint
  RECT client{};
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  const RECT card = orx::test::AtDpi(orx::test::kCardInside, dpi);
  const RECT footer = orx::test::AtDpi(orx::test::kFooterText, dpi);
  const RECT header = orx::test::AtDpi(orx::test::kHeader, dpi);
  std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  const RECT picture{0, 0, MulDiv(610, dpi, 96), MulDiv(488, dpi, 96)};
  if (client.right < picture.right - 1 || client.bottom < picture.bottom - 1) {
    ++failures;
    std::printf("FAIL client %ldx%ld is smaller than the picture at %d DPI\n", client.right,
                client.bottom, dpi);
  }
  for (const int id : {IDC_HEADING_LINE, IDC_DETAILS_TEXT, IDC_RESULT_LINE, IDC_PROGRESS}) {
    const RECT box = BoxInClient(dialog, id);
    Expect(orx::test::Inside(box, card), "not on the white card", id, box);
    // Just outside each corner the card must still show: a screenshot tells whether the
    // picture under the box is the card.
    std::printf("white %ld %ld\nwhite %ld %ld\n", origin.x + box.left - 2, origin.y + box.top - 1,
                origin.x + box.right + 1, origin.y + box.bottom);
  }
  for (const int id : {IDC_HEADING_LINE, IDC_DETAILS_TEXT, IDC_RESULT_LINE, IDC_PROGRESS,
                       IDC_SCAN_SYSTEM, IDC_STOP, IDC_EXIT, IDC_VIEW_REPORT}) {
    const RECT box = BoxInClient(dialog, id);
    Expect(!orx::test::Overlap(box, footer), "covers the footer text", id, box);
    Expect(!orx::test::Overlap(box, header), "covers the header", id, box);
    Expect(orx::test::Inside(box, client), "outside the window", id, box);
  }
  // The picture itself at this scale: the card's side edges and the band's teal line.
  const auto at = [&](int x, int y) {
    return POINT{origin.x + MulDiv(x, dpi, 96), origin.y + MulDiv(y, dpi, 96)};
  };
  for (const POINT p : {at(24, 250), at(570, 250), at(300, 432)}) {
    std::printf("white %ld %ld\n", p.x, p.y);
  }
  for (const POINT p : {at(12, 250), at(590, 250), at(200, 450)}) {
    std::printf("other %ld %ld\n", p.x, p.y);
  }
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}

int WaitForScan(int seconds) {
  HWND dialog = WaitForDialog(static_cast<DWORD>(seconds) * 1000);
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  while (dialog != nullptr && GetTickCount64() < until) {
    if (IsWindowEnabled(GetDlgItem(dialog, IDC_STOP)) != 0 &&
        IsWindowEnabled(GetDlgItem(dialog, IDC_SCAN_SYSTEM)) == 0) {
      std::printf("scanning\n");
      return 0;
    }
    Sleep(50);
  }
  std::printf("FAIL no scan started\n");
  return 1;
}

// Presses a button as the dialog manager does for a click. Keys and clicks sent through
// X do not reach the window again once a message box over it was closed on Xvfb
// without a window manager; the dialog's own state is what is checked.
int Click(int id) {
  HWND dialog = WaitForDialog(60000);
  const ULONGLONG until = GetTickCount64() + 10000;
  while (dialog != nullptr && GetTickCount64() < until) {
    HWND button = GetDlgItem(dialog, id);
    if (IsWindowEnabled(dialog) != 0 && button != nullptr && IsWindowEnabled(button) != 0) {
      SendMessageW(button, BM_CLICK, 0, 0);
      std::printf("clicked %d\n", id);
      return 0;
    }
    Sleep(50);
  }
  std::printf("FAIL the dialog or its button %d takes no input\n", id);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"layout") == 0) {
    return CheckLayout(_wtoi(argv[2]));
  }
  if (argc == 3 && std::wcscmp(argv[1], L"scanning") == 0) {
    return WaitForScan(_wtoi(argv[2]));
  }
  if (argc == 3 && std::wcscmp(argv[1], L"click") == 0) {
    return Click(_wtoi(argv[2]));
  }
  std::fputs("usage: orx_dialog_probe layout DPI | scanning SECONDS | click ID\n", stderr);
  return 2;
}
