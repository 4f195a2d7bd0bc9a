// The About box of dialog template 100, shown modally over the main window.
#ifndef ORX_PLATFORM_QT_ABOUT_BOX_H
#define ORX_PLATFORM_QT_ABOUT_BOX_H

#include <QDialog>
#include <QIcon>

namespace orx {

class AboutBox final : public QDialog {
 public:
  AboutBox(QWidget* parent, const QIcon& icon);
};

}  // namespace orx

#endif  // ORX_PLATFORM_QT_ABOUT_BOX_H
