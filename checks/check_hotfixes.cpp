// An installed update named in the exception list blocks the installation.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

// Looks for an installed update that is on the exception list and presents the result.
// JudgeHotfixes stops at the first match and records its position. CheckHotfixes builds the screen
// steps from that position, and WriteHotfixes uses the same one to cut the report's list short.
constexpr int kPauseAfterEachHotfixMilliseconds = 10;

// The report's words for a listed update, in its section and in the failure detail.
constexpr std::u16string_view kExceptionFound = u"Exception Hot Fix Found Installed";

constexpr ListCheckWords kHotfixWords{u"\r\nHotfix Details...", "Number Of Hotfix      :\t", 2,
                                      text::kHotfixDetails, false};

// The identifiers up to the listed one, which is named once more below them, or all of
// them followed by the pass line.
void WriteHotfixes(ReportStream& report, const std::vector<std::u16string>& hotfixes,
                   const HotfixVerdict& verdict) {
  // If the third of five updates is listed, *verdict.listed is 2 and shown is 3, so the last two
  // are left out.
  const std::size_t shown = verdict.listed ? *verdict.listed + 1 : hotfixes.size();
  for (std::size_t i = 0; i < shown; ++i) {
    report << u"\t" << hotfixes[i] << kEndLine;
  }
  if (verdict.listed) {
    report << kEndLine << kExceptionFound << "..." << kEndLine;
    report << "Hotfix: " << hotfixes[*verdict.listed] << kEndLine;
  } else {
    report << u"\r\n\n" << "HotFix Test PASS...     " << kEndLine;
  }
}

}  // namespace

HotfixVerdict JudgeHotfixes(const std::vector<std::u16string>& hotfix_ids,
                            const PrecheckConfig& config) {
  HotfixVerdict verdict;
  // Without an exception list every update passes, and listed stays unset.
  if (config.KbException.empty()) {
    return verdict;
  }
  for (std::size_t i = 0; i < hotfix_ids.size(); ++i) {
    const std::u16string& id = hotfix_ids[i];
    // The identifier is looked for inside the list text; an empty one is skipped and cannot
    // decide.
    if (!id.empty() && OccursIn(id, config.KbException)) {
      verdict.code = result::kHotfixListed;
      verdict.reason = Joined({u"hotfix ", Quoted(id), u" on the exception list"});
      verdict.listed = i;
      break;
    }
  }
  return verdict;
}

ResultCode CheckHotfixes(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const std::vector<std::u16string>& hotfixes = inputs.inventory.HotFixIDs;
  const HotfixVerdict verdict = JudgeHotfixes(hotfixes, inputs.config);
  ListCheckFindings findings;
  findings.count = inputs.inventory.HotfixCount;
  // The lambda refers to the local verdict instead of copying it, so it must run before
  // CheckHotfixes returns.
  findings.write_items = [&hotfixes, &verdict](ReportStream& report) {
    WriteHotfixes(report, hotfixes, verdict);
  };
  // A listed update gives the screen one deciding step. Otherwise each identifier gets its own
  // step with a pause, and the pass line comes last, even when there are no updates.
  if (verdict.listed) {
    const std::u16string& listed = hotfixes[*verdict.listed];
    findings.report_failure_detail = Joined({kExceptionFound, u"   ", listed});
    ListScreenStep& step = findings.screen.emplace_back();
    step.details = presenter.Text(text::kHotfixExceptionFound) + listed;
    step.decides = true;
  } else {
    for (const std::u16string& id : hotfixes) {
      ListScreenStep& step = findings.screen.emplace_back();
      step.details = u"\n\n\n\t\tHotFix\t\t:\t\t" + id;
      step.pause_milliseconds = kPauseAfterEachHotfixMilliseconds;
    }
    findings.screen.emplace_back().result = presenter.Text(text::kHotfixPass);
  }
  // Copied, not moved, because write_items still reads verdict when the report section is written.
  findings.outcome = verdict;
  return PresentListCheck(presenter, kHotfixWords, std::move(findings));
}

}  // namespace orx
