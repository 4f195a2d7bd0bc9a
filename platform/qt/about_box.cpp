#include "platform/qt/about_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

#include "platform/qt/dialog_builder.h"
#include "platform/qt/utf16_text.h"
#include "resources/resource.h"

namespace orx {
namespace {

constexpr int kOkButton = 1;  // IDOK of the Windows headers

}  // namespace

AboutBox::AboutBox(QWidget* parent, const QIcon& icon)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  const DialogTemplate& layout = *FindDialogTemplate(IDD_ABOUTBOX);
  setWindowTitle(FromUtf16(layout.caption));
  setWindowIcon(icon);
  setFont(DialogFont(layout, screen()->logicalDotsPerInchY()));
  const DialogBaseUnits base = BaseUnitsOf(font());
  for (const BuiltControl& built : BuildControls(layout, *this, base, icon)) {
    if (auto* button = qobject_cast<QAbstractButton*>(built.widget)) {
      if (built.control->id == kOkButton) {
        connect(button, &QAbstractButton::clicked, this, &QDialog::accept);
      }
    }
  }
  // The template's 199 units leave the title bar too little room for its caption, which
  // the window manager then cuts in the middle. The box is widened until the caption,
  // in the desktop's font made bold as title bars set it, fits beside the frame's icon
  // and buttons; the controls stay centred.
  const QSize client = ClientSize(layout, base);
  QFont title_font = QApplication::font();
  title_font.setBold(true);
  const QFontMetrics title(title_font);
  constexpr int kTitleBarItemsInLines = 10;  // icon, three buttons and their spacing
  const int needed =
      title.horizontalAdvance(windowTitle()) + (kTitleBarItemsInLines * title.height());
  const int extra = std::max(0, needed - client.width());
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->move(child->x() + (extra / 2), child->y());
  }
  setFixedSize(client.width() + extra, client.height());
}

}  // namespace orx
