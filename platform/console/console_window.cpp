#include "platform/console/console_window.h"

#include <string_view>

#include "report/wide_text.h"

namespace orx {

class ConsoleWindow::Line final : public TextControl {
 public:
  Line(ConsoleWindow& owner, std::string_view label) : owner_(owner), label_(label) {}
  void SetText(std::u16string_view text) override { owner_.Print(label_, text); }

 private:
  ConsoleWindow& owner_;
  std::string_view label_;
};

class ConsoleWindow::Bar final : public ProgressControl {
 public:
  explicit Bar(ConsoleWindow& owner) : owner_(owner) {}
  void SetPosition(int position) override {
    if (position != position_ && visible_) {
      position_ = position;
      owner_.Print("progress", Utf8ToWide(std::to_string(position) + " %"));
    }
    position_ = position;
  }
  void SetVisible(bool visible) override { visible_ = visible; }

 private:
  ConsoleWindow& owner_;
  int position_ = 0;
  bool visible_ = false;
};

class ConsoleWindow::Switch final : public ButtonControl {
 public:
  void SetEnabled(bool /*enabled*/) override {}
};

ConsoleWindow::ConsoleWindow(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), progress_(std::make_unique<Bar>(*this)) {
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

void ConsoleWindow::Present() {}

int ConsoleWindow::RunModal(CORXPrerequisitCheckAppDlg& /*dialog*/) { return 0; }

// Prints a status-line change as "label: text", one output line per line of the text;
// empty lines and carriage returns, which only shape the window's layout, are dropped.
void ConsoleWindow::Print(std::string_view label, std::u16string_view text) {
  const std::lock_guard lock(mutex_);
  const std::string utf8 = WideToUtf8(text);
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
