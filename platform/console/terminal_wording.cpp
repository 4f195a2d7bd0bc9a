/*
 * Rewrites window text for the terminal by successive replacements over one string: first the
 * watcher's literal, then the phrases in array order, each in its fallback form and, given a
 * string table, its resolved form. Every step works on the previous step's output, so order can
 * matter where phrases overlap. Text that matches nothing comes back unchanged.
 */
#include "platform/console/terminal_wording.h"

#include <array>
#include <vector>

#include "report/text_rule.h"

namespace orx {
namespace {

// The watcher's literal after a failed or stopped scan; it has no string-table entry.
constexpr std::u16string_view kReportInWorkingDirectory =
    u"Report generated and is available in the current working directory.";

enum class Replacement { kReportPath, kFixed };

struct Phrase {
  NumberedText window;
  Replacement kind;
  // Used only for kFixed; a kReportPath phrase takes the line built from the report path at run
  // time.
  std::u16string_view terminal;
};

const std::array<Phrase, 5> kPhrases{{
    {text::kReportGenerated, Replacement::kReportPath, u""},
    {text::kClickScanToStart, Replacement::kFixed, u"Press Ctrl-C to stop the scan."},
    {text::kClickScan, Replacement::kFixed, u"Run the program again to scan the system."},
    {text::kStopPressedRestart, Replacement::kFixed,
     u"Ctrl-C has been pressed... Please run the scan again."},
    {text::kStopTriggeredByWatcher, Replacement::kFixed, u"Stopped by Ctrl-C... "},
}};

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  // An empty `from` is found at every position, so the loop below would never end.
  if (from.empty()) {
    return;
  }
  // The search resumes behind the inserted text, so a replacement containing `from` is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa".
  for (std::size_t at = text.find(from); at != std::u16string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::u16string TerminalWording(std::u16string_view text, const StringTable* strings,
                               const std::filesystem::path& report_path) {
  const std::u16string report_line = report_path.empty()
                                         ? std::u16string(u"Report generated.")
                                         : u"Report written to " + report_path.u16string();
  std::u16string worded(text);
  ReplaceAll(worded, kReportInWorkingDirectory, report_line);
  for (const Phrase& phrase : kPhrases) {
    const std::u16string_view terminal = phrase.kind == Replacement::kReportPath
                                             ? std::u16string_view(report_line)
                                             : phrase.terminal;
    // The longer wording first, so that a table text inside its fallback (or the other
    // way round) is replaced whole.
    std::vector<std::u16string> forms{std::u16string(phrase.window.fallback)};
    if (strings != nullptr) {
      forms.push_back(ResolveText(*strings, phrase.window));
    }
    // For example, with forms "Scan" and "Scan now", replacing "Scan" first would leave a stray "
    // now" behind.
    if (forms.size() == 2 && forms[1].size() > forms[0].size()) {
      std::swap(forms[0], forms[1]);
    }
    for (const std::u16string& form : forms) {
      ReplaceAll(worded, form, terminal);
    }
  }
  return worded;
}

}  // namespace orx
