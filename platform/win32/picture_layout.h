// The main dialog laid out on its background picture at any DPI. The picture is drawn
// for the dialog font's base units at 100 % (6 x 13 pixels at 96 DPI). The dialog
// manager places the controls by whatever font it finds, whose base units follow neither
// the picture nor the DPI in step (Wine's fonts give other ones than Windows'; 150 % gave
// more than 1.5 times the pixels), so the status lines ran off the picture's white
// card. Here the picture and the controls take one scale instead: DPI / 96.
#ifndef ORX_PLATFORM_WIN32_PICTURE_LAYOUT_H
#define ORX_PLATFORM_WIN32_PICTURE_LAYOUT_H

#include <windows.h>

#include <vector>

namespace orx {

// The DPI the window is shown at: its monitor's where Windows tells it (Windows 10
// 1607 and later), else the screen's.
int WindowDpi(HWND window);

// A size or position in pixels at 96 DPI, at `dpi`.
int ScaledPixels(int pixels_at_96, int dpi);

class PictureLayout {
 public:
  // The background picture's size at 96 DPI; the client area is the picture.
  static constexpr SIZE kPictureSize{610, 488};
  // The base units the picture was drawn for, at 96 DPI.
  static constexpr int kBaseUnitX = 6;
  static constexpr int kBaseUnitY = 13;

  // Reads back each control's box in dialog units from where the dialog manager put it,
  // before anything has moved it.
  explicit PictureLayout(HWND dialog);
  ~PictureLayout();
  PictureLayout(const PictureLayout&) = delete;
  PictureLayout& operator=(const PictureLayout&) = delete;

  // Gives the client area the picture's size at `dpi` and puts every control on it.
  void Apply(int dpi);
  // The window moved to a monitor of another DPI: the controls' font follows, then the
  // layout.
  void ChangeDpi(int dpi);
  // Where the picture goes in the client area at the DPI last applied.
  [[nodiscard]] SIZE PictureSize() const;

 private:
  struct Placed {
    HWND control;
    RECT units;  // left, top, width, height in dialog units
  };

  HWND dialog_;
  std::vector<Placed> controls_;
  int dpi_ = 96;
  // The DPI the dialog manager made the dialog's font for (0 before the first layout).
  int font_dpi_ = 0;
  // The controls' font after a DPI change; the dialog manager owns the first one.
  HFONT scaled_font_ = nullptr;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_PICTURE_LAYOUT_H
