#include "app/scan_session.h"

#include <utility>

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

ScanSession::ScanSession(MainWindow& window, const EngineServices& services,
                         std::mutex& download_turn, HttpCancellation* downloads)
    : window_(window),
      services_(services),
      download_turn_(download_turn),
      downloads_(downloads),
      guard_(std::make_shared<Guard>()),
      heading_(std::make_unique<GuardedText>(window, window.Text(ControlId::kHeadingLine), guard_)),
      details_(std::make_unique<GuardedText>(window, window.Text(ControlId::kDetailsText), guard_)),
      result_(std::make_unique<GuardedText>(window, window.Text(ControlId::kResultLine), guard_)),
      progress_(std::make_unique<GuardedProgress>(window, window.Progress(), guard_)),
      scan_button_(
          std::make_unique<GuardedButton>(window, window.Button(ControlId::kScanSystem), guard_)),
      stop_button_(
          std::make_unique<GuardedButton>(window, window.Button(ControlId::kStop), guard_)) {}

ScanSession::~ScanSession() = default;

PrecheckEngine& ScanSession::MakeEngine() {
  // One engine at a time: a stopped scan's download may still be ending while the next
  // scan starts, and both would write the same download target.
  const std::lock_guard turn(download_turn_);
  EngineReport report = EngineReport::kStartsNewReport;
  {
    const std::lock_guard lock(mutex_);
    downloading_ = true;
    if (stop_asked_ && downloads_ != nullptr) {
      downloads_->Cancel();
    }
    // A scan superseded before its engine was made comes after the next scan's engine
    // here, and must not delete the report that the next scan has begun.
    if (retired_) {
      report = EngineReport::kLeavesLastReport;
    }
  }
  auto engine = std::make_unique<PrecheckEngine>(services_, report);
  download_over_.Set();
  const std::lock_guard lock(mutex_);
  downloading_ = false;
  if (downloads_ != nullptr) {
    // Downloads given up by this scan's stop are allowed again for the next one.
    downloads_->Resume();
  }
  engine->StopRequested = stop_asked_;
  if (retired_) {
    engine->Report.File.Close();
  }
  engine_ = std::move(engine);
  return *engine_;
}

PrecheckEngine* ScanSession::MadeEngine() {
  const std::lock_guard lock(mutex_);
  return engine_.get();
}

const PrecheckEngine* ScanSession::MadeEngine() const {
  const std::lock_guard lock(mutex_);
  return engine_.get();
}

void ScanSession::BindControls() {
  PrecheckEngine& engine = *MadeEngine();
  engine.Screen.HeadingLine = heading_.get();
  engine.Screen.DetailsText = details_.get();
  engine.Screen.ResultLine = result_.get();
  engine.Screen.ProgressBar = progress_.get();
}

void ScanSession::RequestStop() {
  const std::lock_guard lock(mutex_);
  stop_asked_ = true;
  if (engine_) {
    engine_->StopRequested = true;
  } else if (downloading_ && downloads_ != nullptr) {
    downloads_->Cancel();
  }
}

bool ScanSession::StopAsked() const {
  const std::lock_guard lock(mutex_);
  return stop_asked_;
}

void ScanSession::CloseReport() {
  const std::lock_guard lock(mutex_);
  if (engine_) {
    engine_->Report.File.Close();
  }
}

void ScanSession::EndDownload(std::chrono::milliseconds limit) {
  {
    const std::lock_guard lock(mutex_);
    if (!downloading_) {
      return;
    }
  }
  RequestStop();
  download_over_.WaitFor(limit);
}

void ScanSession::Retire() {
  window_.RunOnUiThread([this] { guard_->live = false; });
  {
    const std::lock_guard lock(mutex_);
    retired_ = true;
  }
  RequestStop();
  // Its report file is about to be deleted and rewritten by the next scan.
  CloseReport();
}

TextControl& ScanSession::Heading() { return *heading_; }
TextControl& ScanSession::Details() { return *details_; }
TextControl& ScanSession::Result() { return *result_; }
ProgressControl& ScanSession::Progress() { return *progress_; }
ButtonControl& ScanSession::ScanButton() { return *scan_button_; }
ButtonControl& ScanSession::StopButton() { return *stop_button_; }

}  // namespace orx
