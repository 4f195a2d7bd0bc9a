// Dialog units to pixels, computed the way the Windows dialog manager computes them, from
// the metrics of the dialog's own font; so a layout made in dialog units keeps its
// proportions with whatever font the desktop has.
#ifndef ORX_PLATFORM_QT_DIALOG_UNITS_H
#define ORX_PLATFORM_QT_DIALOG_UNITS_H

#include <QFont>
#include <QRect>
#include <QSize>

#include "platform/qt/dialog_template.h"

namespace orx {

// The dialog font's average character width and its height, in pixels.
struct DialogBaseUnits {
  int x;
  int y;
};

// The font named by the template at its point size, for a screen of `dots_per_inch`.
// The Windows dialog alias "MS Shell Dlg" becomes a sans-serif family that Debian ships
// with metrics close to the Windows dialog font.
[[nodiscard]] QFont DialogFont(const DialogTemplate& dialog, double dots_per_inch);

// Measured as the dialog manager does: the width of the 52 Latin letters gives the
// rounded average width; the height is the font's line height.
[[nodiscard]] DialogBaseUnits BaseUnitsOf(const QFont& font);

// Each edge is converted on its own and rounded, as MapDialogRect does, so neighbouring
// controls never overlap or part by rounding.
[[nodiscard]] QRect ToPixels(const DialogUnitRect& rect, DialogBaseUnits base);
[[nodiscard]] QSize ClientSize(const DialogTemplate& dialog, DialogBaseUnits base);

}  // namespace orx

#endif  // ORX_PLATFORM_QT_DIALOG_UNITS_H
