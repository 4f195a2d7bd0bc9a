#include "app/scan_session.h"

namespace orx {

// Whether the session still owns the screen. Read and written only on the UI thread, so
// the test and the change it guards happen there together.
class ScanSession::Guard {
 public:
  bool live = true;
};

class ScanSession::GuardedText final : public TextControl {
 public:
  GuardedText(MainWindow& window, TextControl& target, std::shared_ptr<Guard> guard)
      : window_(window), target_(target), guard_(std::move(guard)) {}
  void SetText(std::u16string_view text) override {
    window_.RunOnUiThread([&] {
      if (guard_->live) {
        target_.SetText(text);
      }
    });
  }

 private:
  MainWindow& window_;
  TextControl& target_;
  std::shared_ptr<Guard> guard_;
};

class ScanSession::GuardedProgress final : public ProgressControl {
 public:
  GuardedProgress(MainWindow& window, ProgressControl& target, std::shared_ptr<Guard> guard)
      : window_(window), target_(target), guard_(std::move(guard)) {}
  void SetPosition(int position) override {
    window_.RunOnUiThread([&] {
      if (guard_->live) {
        target_.SetPosition(position);
      }
    });
  }
  void SetVisible(bool visible) override {
    window_.RunOnUiThread([&] {
      if (guard_->live) {
        target_.SetVisible(visible);
      }
    });
  }

 private:
  MainWindow& window_;
  ProgressControl& target_;
  std::shared_ptr<Guard> guard_;
};

class ScanSession::GuardedButton final : public ButtonControl {
 public:
  GuardedButton(MainWindow& window, ButtonControl& target, std::shared_ptr<Guard> guard)
      : window_(window), target_(target), guard_(std::move(guard)) {}
  void SetEnabled(bool enabled) override {
    window_.RunOnUiThread([&] {
      if (guard_->live) {
        target_.SetEnabled(enabled);
      }
    });
  }
  void SetFocus() override {
    window_.RunOnUiThread([&] {
      if (guard_->live) {
        target_.SetFocus();
      }
    });
  }

 private:
  MainWindow& window_;
  ButtonControl& target_;
  std::shared_ptr<Guard> guard_;
};

ScanSession::ScanSession(MainWindow& window, const EngineServices& services)
    : window_(window),
      guard_(std::make_shared<Guard>()),
      heading_(std::make_unique<GuardedText>(window, window.Text(ControlId::kHeadingLine), guard_)),
      details_(std::make_unique<GuardedText>(window, window.Text(ControlId::kDetailsText), guard_)),
      result_(std::make_unique<GuardedText>(window, window.Text(ControlId::kResultLine), guard_)),
      progress_(std::make_unique<GuardedProgress>(window, window.Progress(), guard_)),
      scan_button_(
          std::make_unique<GuardedButton>(window, window.Button(ControlId::kScanSystem), guard_)),
      stop_button_(
          std::make_unique<GuardedButton>(window, window.Button(ControlId::kStop), guard_)),
      engine_(services) {}

ScanSession::~ScanSession() = default;

void ScanSession::BindControls() {
  engine_.HeadingLine = heading_.get();
  engine_.DetailsText = details_.get();
  engine_.ResultLine = result_.get();
  engine_.ProgressBar = progress_.get();
  engine_.ScanButton = scan_button_.get();
  engine_.StopButton = stop_button_.get();
}

void ScanSession::Retire() {
  window_.RunOnUiThread([this] { guard_->live = false; });
  engine_.StopRequested = true;
  // Its report file is about to be deleted and rewritten by the next scan.
  engine_.ReportFile.Close();
}

TextControl& ScanSession::Heading() { return *heading_; }
TextControl& ScanSession::Details() { return *details_; }
TextControl& ScanSession::Result() { return *result_; }
ProgressControl& ScanSession::Progress() { return *progress_; }
ButtonControl& ScanSession::ScanButton() { return *scan_button_; }
ButtonControl& ScanSession::StopButton() { return *stop_button_; }

}  // namespace orx
