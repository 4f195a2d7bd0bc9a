/*
 * Turns the controls of a dialog template into child widgets of one parent. BuildControls has
 * Create pick the widget by the control's kind, then places it with ToPixels. Each widget is
 * returned beside its template entry, so a caller can look up the id and connect or restyle the
 * widget.
 */
#include "platform/qt/dialog_builder.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "platform/qt/static_text.h"
#include "platform/qt/utf16_text.h"

namespace orx {
namespace {

constexpr int kIconPixels = 32;  // the size Windows gives an icon control

QWidget* Create(const DialogControl& control, QWidget& parent, const QIcon& icon) {
  switch (control.kind) {
    case DialogControlKind::kLeftText: {
      auto* text = new StaticText(&parent);
      text->SetText(FromUtf16(control.text));
      return text;
    }
    case DialogControlKind::kPushButton:
    case DialogControlKind::kDefaultPushButton: {
      auto* button = new QPushButton(FromUtf16(control.text), &parent);
      button->setDefault(control.kind == DialogControlKind::kDefaultPushButton);
      return button;
    }
    case DialogControlKind::kProgressBar: {
      auto* bar = new QProgressBar(&parent);
      bar->setRange(0, 100);
      bar->setValue(0);
      bar->setTextVisible(false);
      return bar;
    }
    case DialogControlKind::kIcon: {
      auto* picture = new QLabel(&parent);
      picture->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
      return picture;
    }
  }
  // Reached only when the kind matches no case. BuildControls uses the result unchecked, so a new
  // kind needs its own case above.
  return nullptr;
}

}  // namespace

std::vector<BuiltControl> BuildControls(const DialogTemplate& dialog, QWidget& parent,
                                        DialogBaseUnits base, const QIcon& icon) {
  std::vector<BuiltControl> built;
  for (const DialogControl& control : dialog.controls) {
    QWidget* widget = Create(control, parent, icon);
    QRect place = ToPixels(control.rect, base);
    if (control.kind == DialogControlKind::kIcon) {
      // An icon control takes the size of its icon, whatever the template says.
      place.setSize(QSize(kIconPixels, kIconPixels));
    }
    widget->setGeometry(place);
    widget->setObjectName(QString::number(control.id));
    // The entry points into the template's own array, which must outlive the returned list.
    built.push_back({&control, widget});
  }
  return built;
}

}  // namespace orx
