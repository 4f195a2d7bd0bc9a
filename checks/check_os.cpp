// Is the operating system one the client supports: build range, architecture, language.
#include <array>

#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

// A missing or non-numeric minimum is 0. A missing or non-numeric maximum means "no upper
// limit" rather than "nothing passes". A build number that is not a number cannot be
// judged, so the range is not applied to it. The reason says which bound it crosses.
std::optional<std::u16string> BuildOutsideRange(const OsInfo& os, const PrecheckConfig& config) {
  // One configured bound is enough to go on, because the other gets its fallback below; the range
  // is skipped here only when both are empty.
  if (os.BuildNumber.empty() || (config.BuilMaxSupport.empty() && config.BuilMinSupport.empty())) {
    return std::nullopt;
  }
  // Reading stops at the first character that is not a digit, so "19045.1" is judged as 19045.
  const std::optional<std::int32_t> build = LeadingInt32(os.BuildNumber);
  if (!build) {
    return std::nullopt;
  }
  // Both bounds are inclusive. With a minimum of "19041" and an empty maximum, lower is 19041 and
  // upper holds nothing: build 19040 is reported as below the minimum, while 19041 and 99999 pass.
  const std::int32_t lower = LeadingInt32(config.BuilMinSupport).value_or(0);
  const std::optional<std::int32_t> upper = LeadingInt32(config.BuilMaxSupport);
  if (*build < lower) {
    return Joined({u"build ", Quoted(os.BuildNumber), u" below the minimum ", IntToText(lower)});
  }
  if (upper && *build > *upper) {
    return Joined({u"build ", Quoted(os.BuildNumber), u" above the maximum ", IntToText(*upper)});
  }
  return std::nullopt;
}

constexpr RecordCheckWords kOsWords{u"OS Details...",
                                    1,
                                    "OS Test PASS...     ",
                                    "OS Test FAIL With Error Code: ",
                                    u"OS Test FAIL With Error Code: ",
                                    text::kOsDetails,
                                    text::kOsPass,
                                    u"\n",
                                    result::kOsPass};

}  // namespace

// The rules run in the order build, architecture, language, and the first one missed returns at
// once. The outcome therefore carries one code and one reason, even when a later rule would be
// missed too.
CheckOutcome JudgeOs(const OsInfo& os, const PrecheckConfig& config) {
  if (std::optional<std::u16string> outside = BuildOutsideRange(os, config)) {
    return {result::kOsBuildOutOfRange, *outside};
  }
  // The architecture is searched as text, so "64-bit" passes through the "64" it contains. An
  // empty value passes as well, since there is nothing to judge.
  if (!os.OSArchitecture.empty() && !OccursIn(u"32", os.OSArchitecture) &&
      !OccursIn(u"64", os.OSArchitecture)) {
    return {result::kOsArchitectureUnknown, Joined({u"architecture ", Quoted(os.OSArchitecture),
                                                    u" names neither 32 nor 64 bits"})};
  }
  // The language number is turned into text and looked up inside the configured list: 1033 is
  // found in "1031,1033". A language of 0 or an empty list skips the rule.
  if (os.OSLanguage != 0 && !config.LanguageSupport.empty() &&
      !OccursIn(UIntToText(os.OSLanguage), config.LanguageSupport)) {
    return {result::kOsLanguageUnsupported,
            Joined({u"language ", UIntToText(os.OSLanguage), u" not in the supported languages ",
                    Quoted(config.LanguageSupport)})};
  }
  return {result::kOsPass};
}

ResultCode CheckOs(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const OsInfo& os = inputs.inventory.Os;
  // The same fields serve the report and the screen. The braced std::int64_t values select the
  // number side of FieldValue, and the PAE flag becomes 1 or 0.
  const std::array<Field, 12> fields{{
      {u"Installed OS", 18, u"\t\t\t", os.Caption},
      {u"Build", 18, u"\t\t\t\t", os.BuildNumber},
      {u"Version", 18, u"\t\t\t\t", os.Version},
      {u"Serial", 18, u"\t\t\t\t", os.SerialNumber},
      {u"Locale", 18, u"\t\t\t\t", os.Locale},
      {u"OSArchitecture", 18, u"\t\t\t", os.OSArchitecture},
      {u"OSLanguage", 18, u"\t\t\t", std::int64_t{os.OSLanguage}},
      {u"BootDevice", 18, u"\t\t\t", os.BootDevice},
      {u"SystemDevice", 18, u"\t\t\t", os.SystemDevice},
      {u"SystemDirectory", 18, u"\t\t", os.SystemDirectory},
      {u"SystemDrive", 18, u"\t\t\t", os.SystemDrive},
      {u"PAEEnabled", 18, u"\t\t\t", std::int64_t{os.PAEEnabled ? 1 : 0}},
  }};
  return PresentRecordCheck(presenter, kOsWords, fields, fields, JudgeOs(os, inputs.config));
}

}  // namespace orx
