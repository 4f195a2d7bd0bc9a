#include "platform/qt/about_box.h"

#include <QAbstractButton>
#include <QScreen>

#include "platform/qt/dialog_builder.h"
#include "resources/resource.h"

namespace orx {
namespace {

constexpr int kOkButton = 1;  // IDOK of the Windows headers

}  // namespace

AboutBox::AboutBox(QWidget* parent, const QIcon& icon)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  const DialogTemplate& layout = *FindDialogTemplate(IDD_ABOUTBOX);
  setWindowTitle(
      QString::fromUtf16(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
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
  setFixedSize(ClientSize(layout, base));
}

}  // namespace orx
