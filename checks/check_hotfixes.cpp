// An installed update named in the exception list blocks the installation.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/precheck_engine.h"

namespace orx {

orx::ResultCode PrecheckEngine::CheckHotfixes() {
  const std::vector<std::u16string>& hotfixes = Inventory.HotFixIDs;
  orx::ResultCode code = result::kHotfixPass;
  const std::u16string* matched = nullptr;

  ReportFile << kEndLine << kEndLine << u"\r\nHotfix Details..." << kEndLine;
  ReportFile << u"\t" << "Number Of Hotfix      :\t" << Inventory.HotfixCount << kEndLine
             << kEndLine;
  for (const std::u16string& id : hotfixes) {
    ReportFile << u"\t" << id << kEndLine;
    if (!Config.KbException.empty() && !id.empty() && OccursIn(id, Config.KbException)) {
      matched = &id;
      code = result::kHotfixListed;
      ReportFile << kEndLine << "Exception Hot Fix Found Installed..." << kEndLine;
      ReportFile << "Hotfix: " << id << kEndLine;
      if (ReportFile.IsOpen()) {
        FailureDetail = u"Exception Hot Fix Found Installed   " + id;
      }
      break;
    }
  }
  if (matched == nullptr) {
    ReportFile << u"\r\n\n" << "HotFix Test PASS...     " << kEndLine;
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kHotfixDetails) + UIntToText(Inventory.HotfixCount));
  if (matched != nullptr) {
    SetDetails(Text(text::kHotfixExceptionFound) + *matched);
    ResultCode = code;
    return code;
  }
  for (const std::u16string& id : hotfixes) {
    SetDetails(u"\n\n\n\t\tHotFix\t\t:\t\t" + id);
    Pause(10);
  }
  SetResult(Text(text::kHotfixPass));
  ResultCode = result::kHotfixPass;
  return ResultCode;
}

}  // namespace orx
