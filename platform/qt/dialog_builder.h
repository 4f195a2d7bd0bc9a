// Creates the controls of a dialog template as Qt widgets at their converted positions.
#ifndef ORX_PLATFORM_QT_DIALOG_BUILDER_H
#define ORX_PLATFORM_QT_DIALOG_BUILDER_H

#include <QIcon>
#include <QWidget>
#include <vector>

#include "platform/qt/dialog_template.h"
#include "platform/qt/dialog_units.h"

namespace orx {

struct BuiltControl {
  const DialogControl* control;
  QWidget* widget;  // owned by the parent
};

// Static texts become StaticText, push buttons QPushButton, the progress bar a
// QProgressBar from 0 to 100, an icon a QLabel showing `icon` at the system's icon size.
// Widgets are created in template order, which is also their keyboard order.
std::vector<BuiltControl> BuildControls(const DialogTemplate& dialog, QWidget& parent,
                                        DialogBaseUnits base, const QIcon& icon);

}  // namespace orx

#endif  // ORX_PLATFORM_QT_DIALOG_BUILDER_H
