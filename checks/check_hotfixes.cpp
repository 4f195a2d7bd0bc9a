// An installed update named in the exception list blocks the installation.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

constexpr int kPauseAfterEachHotfixMilliseconds = 10;

// The identifiers up to the listed one, which is named once more below them, or all of
// them followed by the pass line.
void WriteHotfixSection(ReportStream& report, const SystemInventory& inventory,
                        const HotfixVerdict& verdict) {
  report << kEndLine << kEndLine << u"\r\nHotfix Details..." << kEndLine;
  report << u"\t" << "Number Of Hotfix      :\t" << inventory.HotfixCount << kEndLine << kEndLine;
  const std::vector<std::u16string>& hotfixes = inventory.HotFixIDs;
  const std::size_t shown = verdict.listed ? *verdict.listed + 1 : hotfixes.size();
  for (std::size_t i = 0; i < shown; ++i) {
    report << u"\t" << hotfixes[i] << kEndLine;
  }
  if (verdict.listed) {
    report << kEndLine << "Exception Hot Fix Found Installed..." << kEndLine;
    report << "Hotfix: " << hotfixes[*verdict.listed] << kEndLine;
  } else {
    report << u"\r\n\n" << "HotFix Test PASS...     " << kEndLine;
  }
}

}  // namespace

HotfixVerdict JudgeHotfixes(const std::vector<std::u16string>& hotfix_ids,
                            const PrecheckConfig& config) {
  HotfixVerdict verdict;
  if (config.KbException.empty()) {
    return verdict;
  }
  for (std::size_t i = 0; i < hotfix_ids.size(); ++i) {
    const std::u16string& id = hotfix_ids[i];
    if (!id.empty() && OccursIn(id, config.KbException)) {
      verdict.code = result::kHotfixListed;
      verdict.reason = Joined({u"hotfix ", Quoted(id), u" on the exception list"});
      verdict.listed = i;
      break;
    }
  }
  return verdict;
}

orx::ResultCode PrecheckEngine::CheckHotfixes() {
  const std::vector<std::u16string>& hotfixes = Inventory.HotFixIDs;
  const HotfixVerdict verdict = JudgeHotfixes(hotfixes, Config);
  WriteHotfixSection(ReportFile, Inventory, verdict);
  if (verdict.listed && ReportFile.IsOpen()) {
    FailureDetail = u"Exception Hot Fix Found Installed   " + hotfixes[*verdict.listed];
  }
  Outcome = verdict;

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kHotfixDetails) + UIntToText(Inventory.HotfixCount));
  if (verdict.listed) {
    SetDetails(Text(text::kHotfixExceptionFound) + hotfixes[*verdict.listed]);
    ResultCode = verdict.code;
    return verdict.code;
  }
  for (const std::u16string& id : hotfixes) {
    SetDetails(u"\n\n\n\t\tHotFix\t\t:\t\t" + id);
    Pause(kPauseAfterEachHotfixMilliseconds);
  }
  SetResult(Text(text::kHotfixPass));
  ResultCode = result::kHotfixPass;
  return ResultCode;
}

}  // namespace orx
