#include "platform/console/console_window.h"

#include <chrono>
#include <string_view>

#include "base/result_codes.h"
#include "base/wide_text.h"
#include "platform/console/terminal_wording.h"
#include "report/report_path.h"

namespace orx {
namespace {

// How often the wait for the scan looks for a Ctrl-C press. A scan without pauses (a run
// with --json) may take a tenth of a second in all; a press must reach it while it runs.
constexpr std::chrono::milliseconds kCtrlCLookInterval{5};

constexpr std::u16string_view kStoppedBeforeTheScan =
    u"Stopped by Ctrl-C before the scan started; nothing was scanned.";

}  // namespace

class ConsoleWindow::Line final : public TextControl {
 public:
  Line(ConsoleWindow& owner, std::string_view label) : owner_(owner), label_(label) {}
  void SetText(std::u16string_view text) override {
    const std::lock_guard lock(owner_.ui_mutex_);
    owner_.Print(label_, text);
  }

 private:
  ConsoleWindow& owner_;
  std::string_view label_;
};

class ConsoleWindow::Bar final : public ProgressControl {
 public:
  explicit Bar(ConsoleWindow& owner) : owner_(owner) {}
  void SetPosition(int position) override {
    const std::lock_guard lock(owner_.ui_mutex_);
    if (position != position_ && visible_) {
      position_ = position;
      owner_.Print("progress", Utf8ToWide(std::to_string(position) + " %"));
    }
    position_ = position;
  }
  void SetVisible(bool visible) override {
    const std::lock_guard lock(owner_.ui_mutex_);
    visible_ = visible;
  }

 private:
  ConsoleWindow& owner_;
  int position_ = 0;
  bool visible_ = false;
};

class ConsoleWindow::Switch final : public ButtonControl {
 public:
  void SetEnabled(bool /*enabled*/) override {}
  void SetFocus() override {}
};

ConsoleWindow::ConsoleWindow(std::ostream& out, std::ostream& err, TerminalContext context,
                             HttpCancellation* startup_downloads)
    : out_(out),
      err_(err),
      context_(std::move(context)),
      progress_(std::make_unique<Bar>(*this)),
      ctrl_c_(startup_downloads == nullptr ? std::function<void()>()
                                           : [startup_downloads] { startup_downloads->Cancel(); }) {
  lines_[ControlId::kHeadingLine] = std::make_unique<Line>(*this, "heading");
  lines_[ControlId::kDetailsText] = std::make_unique<Line>(*this, "details");
  lines_[ControlId::kResultLine] = std::make_unique<Line>(*this, "result");
  for (const ControlId id :
       {ControlId::kScanSystem, ControlId::kStop, ControlId::kExit, ControlId::kViewReport}) {
    buttons_[id] = std::make_unique<Switch>();
  }
}

ConsoleWindow::~ConsoleWindow() = default;

TextControl& ConsoleWindow::Text(ControlId id) { return *lines_.at(id); }
ProgressControl& ConsoleWindow::Progress() { return *progress_; }
ButtonControl& ConsoleWindow::Button(ControlId id) { return *buttons_.at(id); }

void ConsoleWindow::AddAboutMenuItem(std::u16string_view /*text*/) {}

void ConsoleWindow::SetResultLineWarning(bool warning) {
  const std::lock_guard lock(mutex_);
  result_warning_ = warning;
}

void ConsoleWindow::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                MessageIcon /*icon*/) {
  const std::lock_guard lock(mutex_);
  err_ << WideToUtf8(caption) << ": " << WideToUtf8(text) << '\n' << std::flush;
}

void ConsoleWindow::ShowNotice(std::u16string_view text) {
  const std::lock_guard lock(mutex_);
  err_ << WideToUtf8(text) << '\n' << std::flush;
}

bool ConsoleWindow::AskYesNo(std::u16string_view /*text*/, std::u16string_view /*caption*/) {
  return false;
}

void ConsoleWindow::Present() {}

void ConsoleWindow::RunOnUiThread(const std::function<void()>& action) {
  const std::lock_guard lock(ui_mutex_);
  action();
}

int ConsoleWindow::RunModal(DialogCommands& dialog) {
  if (ctrl_c_.Pressed()) {
    return StoppedBeforeTheScan();
  }
  // Start-up has just fetched the requirements file; a second download would only keep
  // the user waiting twice as long on a slow server.
  dialog.KeepStartupConfiguration();
  dialog.OnScanSystem();
  bool stop_pressed = false;
  std::optional<ResultCode> code;
  while (!(code = dialog.CurrentScanResult(kCtrlCLookInterval))) {
    if (ctrl_c_.Pressed() && !stop_pressed) {
      stop_pressed = true;
      // The window's UI thread is busy for the whole of Stop, so the scan's screen
      // updates wait until Stop has shown its texts; holding the UI lock does the same.
      const std::lock_guard lock(ui_mutex_);
      dialog.OnStop();
    }
  }
  if (!dialog.CurrentReportWritten()) {
    const std::lock_guard lock(mutex_);
    err_ << WideToUtf8(ReportNotWrittenText(dialog.CurrentReportPath(),
                                            dialog.CurrentReportFailureReason()))
         << '\n'
         << std::flush;
    return kReportNotWrittenExitCode;
  }
  return *code == result::kAllChecksPassed ? 0 : *code;
}

int ConsoleWindow::ExitCodeFor(StartupRefusal refusal) {
  // A refusal after Ctrl-C (no requirements file once the download was given up) follows
  // from the press: the user asked to stop.
  if (ctrl_c_.Pressed()) {
    return StoppedBeforeTheScan();
  }
  switch (refusal) {
    case StartupRefusal::kSystemTooOld:
      return kSystemTooOldExitCode;
    case StartupRefusal::kNoAdministratorRights: {
      const std::lock_guard lock(mutex_);
      err_ << "Run it as root, for example: sudo " << context_.program_command << '\n'
           << "or scan without administrator rights with --unprivileged (disks that cannot "
              "be read then fail the hard disk check).\n"
           << std::flush;
      return kNoAdministratorRightsExitCode;
    }
    case StartupRefusal::kNoConfiguration:
    case StartupRefusal::kRanAgainWithRights:
      break;
  }
  return kNoConfigurationExitCode;
}

int ConsoleWindow::StoppedBeforeTheScan() {
  Print("heading", kStoppedBeforeTheScan);
  return result::kStopped;
}

// Prints a status-line change as "label: text", one output line per line of the text;
// empty lines and carriage returns, which only shape the window's layout, are dropped.
void ConsoleWindow::Print(std::string_view label, std::u16string_view text) {
  const std::lock_guard lock(mutex_);
  const std::string utf8 =
      WideToUtf8(TerminalWording(text, context_.strings, context_.report_path));
  std::string_view rest = utf8;
  const std::string_view marker =
      (label == "result" && result_warning_) ? std::string_view("WARNING ") : std::string_view();
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      continue;
    }
    out_ << (first ? label : std::string_view()) << (first ? ": " : "  ")
         << std::string(first ? 0 : label.size(), ' ') << marker << line << '\n';
    first = false;
  }
  out_ << std::flush;
}

}  // namespace orx
