/*
 * Shows start-up progress and turns user input into two callbacks. Cancel and Esc both reach
 * reject(), which calls cancel_ at most once, while closing the window reaches closeEvent() and
 * close_. Neither path hides the window; Dismiss() or the owner does.
 */
#include "platform/qt/startup_status_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orx {
namespace {

// Wide enough for an address of about 80 characters on one line with the text.
constexpr int kStatusWidth = 460;

}  // namespace

StartupStatusWindow::StartupStatusWindow(const QString& caption, const QIcon& icon,
                                         std::function<void()> cancel, std::function<void()> close)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      status_(new QLabel(this)),
      cancel_(std::move(cancel)),
      close_(std::move(close)) {
  setWindowTitle(caption);
  setWindowIcon(icon);
  status_->setWordWrap(true);
  status_->setTextFormat(Qt::PlainText);
  status_->setMinimumWidth(kStatusWidth);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  if (cancel_) {
    cancel_button_ = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cancel_button_);
    layout->addLayout(buttons);
    connect(cancel_button_, &QPushButton::clicked, this, [this] { reject(); });
  }
  // The dialog follows its size hint, so it grows when a longer text wraps onto more lines.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void StartupStatusWindow::ShowStatus(const QString& text) {
  status_->setText(text);
  // Later texts do not raise the window again.
  if (!isVisible()) {
    show();
    raise();
  }
}

void StartupStatusWindow::reject() {
  // Cancel gives up on the download once; the window stays until start-up is over.
  if (cancel_button_ != nullptr && cancel_button_->isEnabled()) {
    // Disabled before the call, so a second Esc finds the button off and does nothing.
    cancel_button_->setEnabled(false);
    cancel_();
  }
}

void StartupStatusWindow::closeEvent(QCloseEvent* event) {
  // Ignored, so the window stays visible while close_ runs.
  event->ignore();
  close_();
}

}  // namespace orx
