// Where the background picture (resources/artwork/make_artwork.sh) has its parts, in
// its own pixels (610 x 488 at 100 %): what the dialog's controls must stay on or off.
#ifndef ORX_TESTS_WIN32_BACKGROUND_CARD_H
#define ORX_TESTS_WIN32_BACKGROUND_CARD_H

#include <windows.h>

namespace orx::test {

// The white card behind the status lines and the progress bar, inside its border.
inline constexpr RECT kCardInside{21, 80, 574, 436};
// The header band with its teal line; the footer's two lines of text at the lower left.
inline constexpr RECT kHeader{0, 0, 610, 75};
inline constexpr RECT kFooterText{22, 456, 152, 484};

// A rectangle of the picture at `dpi`, grown by half a pixel on each side the scaling
// may round to.
inline RECT AtDpi(const RECT& picture, int dpi) {
  return {MulDiv(picture.left, dpi, 96) - 1, MulDiv(picture.top, dpi, 96) - 1,
          MulDiv(picture.right, dpi, 96) + 1, MulDiv(picture.bottom, dpi, 96) + 1};
}

inline bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace orx::test

#endif  // ORX_TESTS_WIN32_BACKGROUND_CARD_H
