#include "platform/qt/qt_main_window.h"

#include <qdrawutil.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <future>

#include "platform/qt/about_box.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/static_text.h"
#include "platform/qt/utf16_text.h"
#include "resources/resource.h"

namespace orx {
namespace {

constexpr int kClientEdge = 2;  // the sunken edge around the client area
const QColor kWarningRed(255, 0, 0);

// Message boxes break lines at line feeds only.
QString MessageText(std::u16string_view text) {
  QString lines = FromUtf16(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

// The client area: the background picture at its top-left corner, unscaled and cut off
// where the area ends; the window's own colour wherever the picture does not reach.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(QWidget* parent)
      : QWidget(parent), background_(QStringLiteral(":/orx/background.png")) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, background_);
  }

 private:
  QPixmap background_;
};

// A call handed from a worker thread to the window's thread.
class UiCall final : public QEvent {
 public:
  UiCall(const std::function<void()>& action, std::promise<void>& done)
      : QEvent(Kind()), action_(action), done_(done) {}
  ~UiCall() override { done_.set_value(); }
  UiCall(const UiCall&) = delete;
  UiCall& operator=(const UiCall&) = delete;

  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  void Run() const { action_(); }

 private:
  const std::function<void()>& action_;
  std::promise<void>& done_;
};

}  // namespace

class QtMainWindow::Dialog final : public QDialog {
 public:
  explicit Dialog(const QIcon& icon)
      : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    const DialogTemplate& layout = *FindDialogTemplate(IDD_ORXPREREQUISITCHECKAPP_DIALOG);
    setWindowFlag(Qt::WindowMinimizeButtonHint, layout.minimize_box);
    setWindowFlag(Qt::WindowStaysOnTopHint, layout.always_on_top);
    setWindowTitle(FromUtf16(layout.caption));
    setWindowIcon(icon);
    setFont(DialogFont(layout, screen()->logicalDotsPerInchY()));
    edge_ = layout.client_edge ? kClientEdge : 0;

    const DialogBaseUnits base = BaseUnitsOf(font());
    const QSize client_size = ClientSize(layout, base);
    auto* client = new ClientArea(this);
    client->setGeometry(edge_, edge_, client_size.width(), client_size.height());
    for (const BuiltControl& built : BuildControls(layout, *client, base, icon)) {
      controls_[built.control->id] = built.widget;
      if (auto* text = dynamic_cast<StaticText*>(built.widget)) {
        // Static texts are drawn on white, whatever lies behind them.
        text->SetBackground(Qt::white);
      }
    }
    setFixedSize(client_size + QSize(2 * edge_, 2 * edge_));
  }

  [[nodiscard]] QWidget* Control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
  }
  template <typename Widget>
  [[nodiscard]] Widget& ControlAs(ControlId id) const {
    return *static_cast<Widget*>(Control(static_cast<int>(id)));
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == UiCall::Kind()) {
      static_cast<UiCall*>(event)->Run();
      return true;
    }
    return QDialog::event(event);
  }
  void paintEvent(QPaintEvent* event) override {
    if (edge_ > 0) {
      QPainter painter(this);
      qDrawWinPanel(&painter, rect(), palette(), true);
    }
    QDialog::paintEvent(event);
  }

 private:
  int edge_ = 0;
  std::map<int, QWidget*> controls_;
};

class QtMainWindow::Line final : public TextControl {
 public:
  Line(QtMainWindow& owner, StaticText& widget, bool heading)
      : owner_(owner), widget_(widget), heading_(heading) {}
  void SetText(std::u16string_view text) override {
    owner_.RunOnUiThread([&] {
      widget_.SetText(FromUtf16(text));
      if (heading_) {
        owner_.HeadingShown(widget_.Text());
      }
    });
  }
  StaticText& Widget() { return widget_; }

 private:
  QtMainWindow& owner_;
  StaticText& widget_;
  bool heading_;
};

class QtMainWindow::Bar final : public ProgressControl {
 public:
  Bar(QtMainWindow& owner, QProgressBar& widget) : owner_(owner), widget_(widget) {}
  void SetPosition(int position) override {
    owner_.RunOnUiThread([&] { widget_.setValue(std::clamp(position, 0, 100)); });
  }
  void SetVisible(bool visible) override {
    owner_.RunOnUiThread([&] { widget_.setVisible(visible); });
  }

 private:
  QtMainWindow& owner_;
  QProgressBar& widget_;
};

class QtMainWindow::Switch final : public ButtonControl {
 public:
  Switch(QtMainWindow& owner, QPushButton& widget) : owner_(owner), widget_(widget) {}
  void SetEnabled(bool enabled) override {
    owner_.RunOnUiThread([&] { widget_.setEnabled(enabled); });
  }
  void SetFocus() override {
    owner_.RunOnUiThread([&] {
      widget_.setFocus(Qt::OtherFocusReason);
      // Enter presses the default button of a dialog, wherever the focus is.
      widget_.setDefault(true);
    });
  }

 private:
  QtMainWindow& owner_;
  QPushButton& widget_;
};

QtMainWindow::QtMainWindow(ProcessEnd end_process)
    : end_process_(std::move(end_process)),
      icon_(QStringLiteral(":/orx/orx_precheck.png")),
      dialog_(std::make_unique<Dialog>(icon_)) {
  for (const ControlId id :
       {ControlId::kHeadingLine, ControlId::kDetailsText, ControlId::kResultLine}) {
    lines_[id] = std::make_unique<Line>(*this, dialog_->ControlAs<StaticText>(id),
                                        id == ControlId::kHeadingLine);
  }
  for (const ControlId id :
       {ControlId::kScanSystem, ControlId::kStop, ControlId::kExit, ControlId::kViewReport}) {
    buttons_[id] = std::make_unique<Switch>(*this, dialog_->ControlAs<QPushButton>(id));
  }
  progress_ =
      std::make_unique<Bar>(*this, dialog_->ControlAs<QProgressBar>(ControlId::kProgressBar));
}

QtMainWindow::~QtMainWindow() = default;

TextControl& QtMainWindow::Text(ControlId id) { return *lines_.at(id); }
ProgressControl& QtMainWindow::Progress() { return *progress_; }
ButtonControl& QtMainWindow::Button(ControlId id) { return *buttons_.at(id); }
QDialog& QtMainWindow::Widget() { return *dialog_; }
QWidget* QtMainWindow::Control(ControlId id) const {
  return dialog_->Control(static_cast<int>(id));
}

void QtMainWindow::AddAboutMenuItem(std::u16string_view text) {
  // Qt cannot reach the window manager's own window menu; the item sits in the window's
  // context menu instead (right mouse button or the menu key anywhere on the window).
  RunOnUiThread([&] {
    about_ = new QAction(FromUtf16(text), dialog_.get());
    QObject::connect(about_, &QAction::triggered, dialog_.get(), [this] {
      AboutBox about(dialog_.get(), icon_);
      about.exec();
    });
    dialog_->addAction(about_);
    dialog_->setContextMenuPolicy(Qt::ActionsContextMenu);
  });
}

void QtMainWindow::SetResultLineWarning(bool warning) {
  RunOnUiThread([&] {
    lines_.at(ControlId::kResultLine)->Widget().SetTextColor(warning ? kWarningRed : Qt::black);
  });
}

void QtMainWindow::ShowMessage(std::u16string_view text, std::u16string_view caption,
                               MessageIcon icon) {
  RunOnUiThread([&] {
    EndStartupView();
    // Before the window is shown (a start-up gate) the box stands on its own, centred on
    // the screen; afterwards it belongs to the window.
    QMessageBox box(icon == MessageIcon::kWarning ? QMessageBox::Warning : QMessageBox::Critical,
                    FromUtf16(caption), MessageText(text), QMessageBox::Ok,
                    dialog_->isVisible() ? dialog_.get() : nullptr);
    box.setWindowIcon(icon_);
    box.exec();
  });
}

void QtMainWindow::ShowDownloadNotice(const DownloadNotice& notice) {
  RunOnUiThread([&] {
    EndStartupView();
    // Not modal: neither start-up nor the scan waits until the user has read it. It
    // belongs to the window, which frees it at the latest.
    auto* box = new QMessageBox(QMessageBox::Warning, FromUtf16(notice.caption),
                                MessageText(notice.text), QMessageBox::Ok, dialog_.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowIcon(icon_);
    box->setModal(false);
    // The window stays on top of others, so the notice must too, and it comes up once
    // the window is there: shown before, it would end up behind it.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog_->isVisible()) {
      ShowNoticeBox(box);
    } else {
      pending_notices_.push_back(box);
    }
  });
}

bool QtMainWindow::AskYesNo(std::u16string_view text, std::u16string_view caption) {
  bool yes = false;
  RunOnUiThread([&] {
    EndStartupView();
    QMessageBox box(QMessageBox::Question, FromUtf16(caption), MessageText(text),
                    QMessageBox::Yes | QMessageBox::No,
                    dialog_->isVisible() ? dialog_.get() : nullptr);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowIcon(icon_);
    yes = box.exec() == QMessageBox::Yes;
  });
  return yes;
}

void QtMainWindow::Present() {
  RunOnUiThread([this] {
    EndStartupView();
    PresentNow();
  });
}

void QtMainWindow::HeadingShown(const QString& text) {
  if (startup_view_ != nullptr && !text.isEmpty()) {
    startup_view_->ShowStatus(text);
  }
}

void QtMainWindow::EndStartupView() {
  if (startup_view_ != nullptr) {
    startup_view_->Dismiss();
    startup_view_ = nullptr;
  }
}

void QtMainWindow::PresentNow() {
  dialog_->setWindowIcon(icon_);
  // Centred on the mouse pointer, kept inside the screen's work area.
  const QPoint pointer = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(pointer);
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  const QRect area = screen->availableGeometry();
  const QSize size = dialog_->size();
  const int x = std::clamp(pointer.x() - size.width() / 2, area.left(),
                           std::max(area.left(), area.right() + 1 - size.width()));
  const int y = std::clamp(pointer.y() - size.height() / 2, area.top(),
                           std::max(area.top(), area.bottom() + 1 - size.height()));
  dialog_->move(x, y);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  for (QMessageBox* box : pending_notices_) {
    ShowNoticeBox(box);
  }
  pending_notices_.clear();
}

void QtMainWindow::ShowNoticeBox(QMessageBox* box) {
  box->show();
  box->raise();
  box->activateWindow();
}

void QtMainWindow::RunOnUiThread(const std::function<void()>& action) {
  if (QThread::currentThread() == dialog_->thread()) {
    action();
    return;
  }
  worker_calls_.Count();
  // A blocking queued call, made as an event so that the wait and its end are plain to
  // see: the call reports back when Qt destroys it, after it ran or, should the window
  // go away first, without running.
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  QCoreApplication::postEvent(dialog_.get(), new UiCall(action, done));
  finished.wait();
}

void QtMainWindow::Attach(DialogCommands& dialog) {
  for (const QMetaObject::Connection& click : clicks_) {
    QObject::disconnect(click);
  }
  clicks_.clear();
  const auto on_click = [this](ControlId id, auto handler) {
    clicks_.push_back(QObject::connect(&dialog_->ControlAs<QPushButton>(id), &QPushButton::clicked,
                                       dialog_.get(), handler));
  };
  on_click(ControlId::kScanSystem, [&dialog] { dialog.OnScanSystem(); });
  on_click(ControlId::kStop, [&dialog] { dialog.OnStop(); });
  on_click(ControlId::kExit, [this, &dialog] {
    dialog.OnEnding();
    end_process_(kExitButtonCode);
  });
  on_click(ControlId::kViewReport, [&dialog] { dialog.OnViewReport(); });
}

int QtMainWindow::RunModal(DialogCommands& dialog) {
  Attach(dialog);
  dialog_->exec();
  dialog.OnEnding();
  // Closing the window ends the program even while a scan thread waits for this thread;
  // its destructor would wait for that thread in vain.
  end_process_(kClosedCode);
  return kClosedCode;
}

}  // namespace orx
