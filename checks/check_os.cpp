// Is the operating system one the client supports: build range, architecture, language.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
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

void WriteOsSection(ReportStream& report, const OsInfo& os, orx::ResultCode code) {
  report << kEndLine << kEndLine << u"OS Details..." << kEndLine;
  report << u"\t" << "Installed OS      :\t" << os.Caption << kEndLine;
  report << u"\t" << "Build             :\t" << os.BuildNumber << kEndLine;
  report << u"\t" << "Version           :\t" << os.Version << kEndLine;
  report << u"\t" << "Serial            :\t" << os.SerialNumber << kEndLine;
  report << u"\t" << "Locale            :\t" << os.Locale << kEndLine;
  report << u"\t" << "OSArchitecture    :\t" << os.OSArchitecture << kEndLine;
  report << u"\t" << "OSLanguage        :\t" << os.OSLanguage << kEndLine;
  report << u"\t" << "BootDevice        :\t" << os.BootDevice << kEndLine;
  report << u"\t" << "SystemDevice      :\t" << os.SystemDevice << kEndLine;
  report << u"\t" << "SystemDirectory   :\t" << os.SystemDirectory << kEndLine;
  report << u"\t" << "SystemDrive       :\t" << os.SystemDrive << kEndLine;
  report << u"\t" << "PAEEnabled        :\t" << os.PAEEnabled << kEndLine;
  if (code == result::kOsPass) {
    report << u"\r\n\n" << "OS Test PASS...     " << kEndLine;
  } else {
    report << u"\r\n\n" << "OS Test FAIL With Error Code: " << code << kEndLine;
  }
}

std::u16string OsDetails(const OsInfo& os) {
  return u"\n\n\t\t Installed OS\t\t\t:\t" + os.Caption + u"\n\t\t Build\t\t\t\t:\t" +
         os.BuildNumber + u"\n\t\t Version\t\t\t\t:\t" + os.Version + u"\n\t\t Serial\t\t\t\t:\t" +
         os.SerialNumber + u"\n\t\t Locale\t\t\t\t:\t" + os.Locale +
         u"\n\t\t OSArchitecture\t\t\t:\t" + os.OSArchitecture + u"\n\t\t OSLanguage\t\t\t:\t" +
         UIntToText(os.OSLanguage) + u"\n\t\t BootDevice\t\t\t:\t" + os.BootDevice +
         u"\n\t\t SystemDevice\t\t\t:\t" + os.SystemDevice + u"\n\t\t SystemDirectory\t\t:\t" +
         os.SystemDirectory + u"\n\t\t SystemDrive\t\t\t:\t" + os.SystemDrive +
         u"\n\t\t PAEEnabled\t\t\t:\t" + IntToText(os.PAEEnabled ? 1 : 0);
}

}  // namespace

orx::ResultCode JudgeOs(const OsInfo& os, const PrecheckConfig& config) {
  if (BuildOutsideRange(os, config)) {
    return result::kOsBuildOutOfRange;
  }
  if (!os.OSArchitecture.empty() && !OccursIn(u"32", os.OSArchitecture) &&
      !OccursIn(u"64", os.OSArchitecture)) {
    return result::kOsArchitectureUnknown;
  }
  if (os.OSLanguage != 0 && !config.LanguageSupport.empty() &&
      !OccursIn(UIntToText(os.OSLanguage), config.LanguageSupport)) {
    return result::kOsLanguageUnsupported;
  }
  return result::kOsPass;
}

orx::ResultCode PrecheckEngine::CheckOs() {
  const OsInfo& os = Inventory.Os;
  const orx::ResultCode code = JudgeOs(os, Config);
  if (ReportFile.IsOpen()) {
    WriteOsSection(ReportFile, os, code);
    if (code != result::kOsPass) {
      FailureDetail = u"OS Test FAIL With Error Code: " + IntToText(code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kOsDetails));
  SetDetails(OsDetails(os));
  if (code == result::kOsPass) {
    SetResult(Text(text::kOsPass));
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
