/*
 * Chooses the dialog font, measures it and scales template rectangles by the result. The order
 * matters: BaseUnitsOf must get the font the dialog really uses, or text and controls no longer
 * fit together.
 */
#include "platform/qt/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>

#include "platform/qt/utf16_text.h"

namespace orx {
namespace {

// a * b / c rounded half away from zero, as the Windows helper the dialog manager uses.
int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

// The pixel size is points times dots per inch over 72: 8 points at 96 give 10.67, rounded to 11.
QFont DialogFont(const DialogTemplate& dialog, double dots_per_inch) {
  QFont font;
  QStringList families;
  const QString face = FromUtf16(dialog.font_face);
  if (face != QStringLiteral("MS Shell Dlg")) {
    families << face;
  }
  families << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("DejaVu Sans")
           << QStringLiteral("Liberation Sans");
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  // Whole pixels, as a Windows font of that point size has.
  font.setPixelSize(MulDiv(dialog.font_points, static_cast<int>(std::lround(dots_per_inch)), 72));
  return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Halves the width per letter pair, rounding up: 338 pixels give 13 per pair, then 14 / 2 = 7.
  return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect ToPixels(const DialogUnitRect& rect, DialogBaseUnits base) {
  // With base.x 6, x 7 and width 7 the edges are 11 and 21, so the width is 10, though 7 units
  // alone would give 11.
  const int left = MulDiv(rect.x, base.x, 4);
  const int top = MulDiv(rect.y, base.y, 8);
  const int right = MulDiv(rect.x + rect.width, base.x, 4);
  const int bottom = MulDiv(rect.y + rect.height, base.y, 8);
  return {left, top, right - left, bottom - top};
}

QSize ClientSize(const DialogTemplate& dialog, DialogBaseUnits base) {
  return {MulDiv(dialog.rect.width, base.x, 4), MulDiv(dialog.rect.height, base.y, 8)};
}

}  // namespace orx
