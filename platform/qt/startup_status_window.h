// A small window that shows what start-up is doing before the main window appears (the
// download of the requirements file may take minutes behind a slow proxy), with a
// Cancel button that gives up on the download. Closing it ends the program.
#ifndef ORX_PLATFORM_QT_STARTUP_STATUS_WINDOW_H
#define ORX_PLATFORM_QT_STARTUP_STATUS_WINDOW_H

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/qt/qt_main_window.h"

namespace orx {

class StartupStatusWindow final : public QDialog, public QtMainWindow::StartupView {
 public:
  // `cancel` is called once, on the window's thread, when Cancel (or Esc) is pressed;
  // without it there is no Cancel button. `close` when the window is closed.
  StartupStatusWindow(const QString& caption, const QIcon& icon, std::function<void()> cancel,
                      std::function<void()> close);

  // Shows the window with `text`, or changes its text.
  void ShowStatus(const QString& text) override;
  void Dismiss() override { hide(); }

  [[nodiscard]] QString Status() const { return status_->text(); }
  [[nodiscard]] QPushButton* CancelButton() const { return cancel_button_; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* status_;
  QPushButton* cancel_button_ = nullptr;
  std::function<void()> cancel_;
  std::function<void()> close_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_QT_STARTUP_STATUS_WINDOW_H
