#include "platform/win32/picture_layout.h"

namespace orx {
namespace {

constexpr int kDefaultDpi = 96;
// A dialog unit is a quarter of the base unit across and an eighth of it down.
constexpr int kUnitsPerBaseX = 4;
constexpr int kUnitsPerBaseY = 8;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// GetDpiForWindow where this Windows has it (10, 1607 and later; the program also runs
// on Windows 7).
GetDpiForWindowFunction DpiForWindowFunction() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) {
    return nullptr;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): GetProcAddress's contract
  return reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

// Gives `window` a client area of `client` pixels. The frame is measured, not computed
// from the style: its size depends on the DPI the window system drew it for, and Wine
// keeps it at the system's.
void ResizeClientArea(HWND window, SIZE client) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    RECT outer{};
    RECT inner{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    if (inner.right == client.cx && inner.bottom == client.cy) {
      return;
    }
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + client.cx - inner.right,
                 outer.bottom - outer.top + client.cy - inner.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

int WindowDpi(HWND window) {
  static const GetDpiForWindowFunction for_window = DpiForWindowFunction();
  if (for_window != nullptr) {
    if (const UINT dpi = for_window(window); dpi != 0) {
      return static_cast<int>(dpi);
    }
  }
  HDC device = GetDC(window);
  const int dpi = device != nullptr ? GetDeviceCaps(device, LOGPIXELSY) : 0;
  if (device != nullptr) {
    ReleaseDC(window, device);
  }
  return dpi > 0 ? dpi : kDefaultDpi;
}

int ScaledPixels(int pixels_at_96, int dpi) { return MulDiv(pixels_at_96, dpi, kDefaultDpi); }

PictureLayout::PictureLayout(HWND dialog) : dialog_(dialog) {
  // The base units the dialog manager used: MapDialogRect of one base unit.
  RECT base{0, 0, kUnitsPerBaseX, kUnitsPerBaseY};
  MapDialogRect(dialog_, &base);
  const int base_x = base.right > 0 ? base.right : kBaseUnitX;
  const int base_y = base.bottom > 0 ? base.bottom : kBaseUnitY;
  // It placed each control at MulDiv(units, base, 4 or 8); with a base unit of more
  // than four pixels the inverse gives the units back exactly.
  for (HWND control = GetWindow(dialog_, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&box), 2);
    controls_.push_back(
        {control,
         {MulDiv(box.left, kUnitsPerBaseX, base_x), MulDiv(box.top, kUnitsPerBaseY, base_y),
          MulDiv(box.right - box.left, kUnitsPerBaseX, base_x),
          MulDiv(box.bottom - box.top, kUnitsPerBaseY, base_y)}});
  }
}

PictureLayout::~PictureLayout() {
  if (scaled_font_ != nullptr) {
    DeleteObject(scaled_font_);
  }
}

void PictureLayout::Apply(int dpi) {
  dpi_ = dpi;
  if (font_dpi_ == 0) {
    font_dpi_ = dpi;
  }
  // A dialog unit in pixels at `dpi`: the picture's base unit, scaled.
  const int across = kBaseUnitX * dpi;
  const int down = kBaseUnitY * dpi;
  const int per_unit_x = kUnitsPerBaseX * kDefaultDpi;
  const int per_unit_y = kUnitsPerBaseY * kDefaultDpi;
  for (const Placed& placed : controls_) {
    const RECT& units = placed.units;
    SetWindowPos(placed.control, nullptr, MulDiv(units.left, across, per_unit_x),
                 MulDiv(units.top, down, per_unit_y), MulDiv(units.right, across, per_unit_x),
                 MulDiv(units.bottom, down, per_unit_y),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  ResizeClientArea(dialog_, PictureSize());
  // The controls moved without drawing; everything is drawn once, picture first.
  RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void PictureLayout::ChangeDpi(int dpi) {
  const auto current = reinterpret_cast<HFONT>(SendMessageW(dialog_, WM_GETFONT, 0, 0));
  LOGFONTW font{};
  if (current != nullptr && GetObjectW(current, sizeof font, &font) != 0 && font_dpi_ > 0) {
    // The dialog keeps its own font; each control is handed the scaled one.
    font.lfHeight = MulDiv(font.lfHeight, dpi, font_dpi_);
    if (HFONT scaled = CreateFontIndirectW(&font); scaled != nullptr) {
      for (const Placed& placed : controls_) {
        SendMessageW(placed.control, WM_SETFONT, reinterpret_cast<WPARAM>(scaled), FALSE);
      }
      if (scaled_font_ != nullptr) {
        DeleteObject(scaled_font_);
      }
      scaled_font_ = scaled;
    }
  }
  Apply(dpi);
}

SIZE PictureLayout::PictureSize() const {
  return {ScaledPixels(kPictureSize.cx, dpi_), ScaledPixels(kPictureSize.cy, dpi_)};
}

}  // namespace orx
