// Is the operating system one the client supports: build range, architecture, language.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

// A missing or non-numeric minimum is 0. A missing or non-numeric maximum means "no upper
// limit" rather than "nothing passes". A build number that is not a number cannot be
// judged, so the range is not applied to it.
bool BuildOutsideRange(const OsInfo& os, const PrecheckConfig& config) {
  if (os.BuildNumber.empty() || (config.BuilMaxSupport.empty() && config.BuilMinSupport.empty())) {
    return false;
  }
  const std::optional<std::int32_t> build = LeadingInt32(os.BuildNumber);
  if (!build) {
    return false;
  }
  const std::int32_t lower = LeadingInt32(config.BuilMinSupport).value_or(0);
  const std::optional<std::int32_t> upper = LeadingInt32(config.BuilMaxSupport);
  return *build < lower || (upper && *build > *upper);
}

}  // namespace

orx::ResultCode PrecheckEngine::CheckOs() {
  const OsInfo& os = Inventory.Os;
  orx::ResultCode code = result::kOsPass;
  if (BuildOutsideRange(os, Config)) {
    code = result::kOsBuildOutOfRange;
  } else if (!os.OSArchitecture.empty() && !OccursIn(u"32", os.OSArchitecture) &&
             !OccursIn(u"64", os.OSArchitecture)) {
    code = result::kOsArchitectureUnknown;
  } else if (os.OSLanguage != 0 && !Config.LanguageSupport.empty() &&
             !OccursIn(UIntToText(os.OSLanguage), Config.LanguageSupport)) {
    code = result::kOsLanguageUnsupported;
  }

  if (ReportFile.IsOpen()) {
    ReportFile << kEndLine << kEndLine << u"OS Details..." << kEndLine;
    ReportFile << u"\t" << "Installed OS      :\t" << os.Caption << kEndLine;
    ReportFile << u"\t" << "Build             :\t" << os.BuildNumber << kEndLine;
    ReportFile << u"\t" << "Version           :\t" << os.Version << kEndLine;
    ReportFile << u"\t" << "Serial            :\t" << os.SerialNumber << kEndLine;
    ReportFile << u"\t" << "Locale            :\t" << os.Locale << kEndLine;
    ReportFile << u"\t" << "OSArchitecture    :\t" << os.OSArchitecture << kEndLine;
    ReportFile << u"\t" << "OSLanguage        :\t" << os.OSLanguage << kEndLine;
    ReportFile << u"\t" << "BootDevice        :\t" << os.BootDevice << kEndLine;
    ReportFile << u"\t" << "SystemDevice      :\t" << os.SystemDevice << kEndLine;
    ReportFile << u"\t" << "SystemDirectory   :\t" << os.SystemDirectory << kEndLine;
    ReportFile << u"\t" << "SystemDrive       :\t" << os.SystemDrive << kEndLine;
    ReportFile << u"\t" << "PAEEnabled        :\t" << os.PAEEnabled << kEndLine;
    if (code == result::kOsPass) {
      ReportFile << u"\r\n\n" << "OS Test PASS...     " << kEndLine;
    } else {
      ReportFile << u"\r\n\n" << "OS Test FAIL With Error Code: " << code << kEndLine;
      FailureDetail = u"OS Test FAIL With Error Code: " + IntToText(code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kOsDetails));
  SetDetails(u"\n\n\t\t Installed OS\t\t\t:\t" + os.Caption + u"\n\t\t Build\t\t\t\t:\t" +
             os.BuildNumber + u"\n\t\t Version\t\t\t\t:\t" + os.Version +
             u"\n\t\t Serial\t\t\t\t:\t" + os.SerialNumber + u"\n\t\t Locale\t\t\t\t:\t" +
             os.Locale + u"\n\t\t OSArchitecture\t\t\t:\t" + os.OSArchitecture +
             u"\n\t\t OSLanguage\t\t\t:\t" + UIntToText(os.OSLanguage) +
             u"\n\t\t BootDevice\t\t\t:\t" + os.BootDevice + u"\n\t\t SystemDevice\t\t\t:\t" +
             os.SystemDevice + u"\n\t\t SystemDirectory\t\t:\t" + os.SystemDirectory +
             u"\n\t\t SystemDrive\t\t\t:\t" + os.SystemDrive + u"\n\t\t PAEEnabled\t\t\t:\t" +
             IntToText(os.PAEEnabled ? 1 : 0));
  if (code == result::kOsPass) {
    SetResult(Text(text::kOsPass));
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
