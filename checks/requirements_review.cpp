/*
 * Puts into words how configuration values will be read and where that differs from what was
 * written. ReviewRequirements turns the findings of the file reading into messages, adds findings
 * on numeric values, and sorts both by line. DescribeRequirements states the effect of each key,
 * empty ones included. Both walk kConfigKeys and find a key's row in kKeyUses through its member
 * pointer, while reading.lines is indexed in step with kConfigKeys. Numbers are parsed in one
 * place for both, so a finding and a meaning cannot disagree on the value.
 */
#include "checks/requirements_review.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "base/ascii_case.h"
#include "base/byte_size_text.h"
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"

namespace orx {
namespace {

// How a check reads a key's value.
enum class ValueUse {
  kBuildNumber,  // LeadingInt32, by the OS check
  kByteSize,     // LeadingInt64, by the System, Volume and Hard disk checks
  kList,         // searched for an inventory text
  kUnused,       // read, but no check looks at it
};

// Ties one PrecheckConfig member to its reading and its wording. The member pointer serves as the
// lookup key, so the order of the rows does not matter.
struct KeyUse {
  std::u16string PrecheckConfig::*field;
  ValueUse use;
  // The meaning of a value, before it; and what an empty value means.
  std::string_view label;
  std::string_view when_empty;
};

// Each field named in kConfigKeys needs a row here. The use decides whether a value is parsed as a
// number, and with which range, so it has to change together with the check that reads the field.
const std::array<KeyUse, 17> kKeyUses{{
    {&PrecheckConfig::BuilMaxSupport, ValueUse::kBuildNumber, "highest supported OS build",
     "no upper limit"},
    {&PrecheckConfig::BuilMinSupport, ValueUse::kBuildNumber, "lowest supported OS build",
     "no lower limit"},
    {&PrecheckConfig::VersionMaxSupport, ValueUse::kUnused, "highest OS version", "not set"},
    {&PrecheckConfig::VersionMinSupport, ValueUse::kUnused, "lowest OS version", "not set"},
    {&PrecheckConfig::LanguageSupport, ValueUse::kList, "OS language codes supported",
     "every OS language"},
    {&PrecheckConfig::HDDModelException, ValueUse::kList, "disk models refused",
     "no disk model refused"},
    {&PrecheckConfig::HDDMinSizeSupported, ValueUse::kByteSize, "disk minimum", "no disk minimum"},
    {&PrecheckConfig::FSSupported, ValueUse::kList, "file systems supported", "every file system"},
    {&PrecheckConfig::MinSize, ValueUse::kByteSize, "free space on the system volume above",
     "no free space minimum"},
    {&PrecheckConfig::BiosVendorException, ValueUse::kList, "BIOS makers refused",
     "no BIOS maker refused"},
    {&PrecheckConfig::BiosSerialException, ValueUse::kList, "BIOS serial numbers refused",
     "no BIOS serial number refused"},
    {&PrecheckConfig::UEFIBOOTLoaderWarning, ValueUse::kList,
     "BIOS serial numbers warned about (UEFI boot loader)", "no warning"},
    {&PrecheckConfig::RAMModelException, ValueUse::kUnused, "memory models", "not set"},
    {&PrecheckConfig::RAMMinSizeSupported, ValueUse::kByteSize, "RAM minimum", "no RAM minimum"},
    {&PrecheckConfig::KbException, ValueUse::kList, "hotfixes refused", "no hotfix refused"},
    {&PrecheckConfig::ThirdPartyException, ValueUse::kList, "programs refused",
     "no program refused"},
    {&PrecheckConfig::ThirdPartyWarning, ValueUse::kList, "programs warned about",
     "no program warned about"},
}};

// Precondition: the key's field has a row in kKeyUses. The search result is dereferenced without a
// comparison with end().
const KeyUse& UseOf(const ConfigKey& key) {
  return *std::find_if(kKeyUses.begin(), kKeyUses.end(),
                       [&](const KeyUse& use) { return use.field == key.field; });
}

std::string Quoted(std::u16string_view text) {
  std::string quoted(1, '"');
  quoted += WideToUtf8(text);
  quoted += '"';
  return quoted;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Characters people put between groups of digits.
bool IsDigitSeparator(char16_t c) {
  // The last two are the no-break space and the narrow no-break space, which some locales put
  // between digit groups.
  return c == u',' || c == u'.' || c == u'\'' || c == u' ' || c == u'_' || c == u'\u00A0' ||
         c == u'\u202F';
}

// For 64 this gives "64 bytes" with kByteSize and plain "64" with kBuildNumber.
std::string ReadAs(ValueUse use, std::int64_t value) {
  return std::to_string(value) + (use == ValueUse::kByteSize ? " bytes" : "");
}

// The number a check reads from `value`, as the check reads it.
std::optional<std::int64_t> NumberAsRead(ValueUse use, std::u16string_view value) {
  // A build number is parsed as 32 bits and only then widened, so the 32-bit limit still shapes
  // the result while callers handle a single type.
  if (use == ValueUse::kBuildNumber) {
    const std::optional<std::int32_t> number = LeadingInt32(value);
    return number ? std::optional<std::int64_t>(*number) : std::nullopt;
  }
  return LeadingInt64(value);
}

// What the checks' reading of a number leaves out: text after it, digit separators, a
// number beyond the range, a value the hard disk check does not apply.
std::optional<ConfigFinding> NumberFinding(const ConfigKey& key, const KeyUse& use,
                                           std::u16string_view value) {
  // The line stays 0 here, since this function does not know it; ReviewRequirements fills it in.
  ConfigFinding finding;
  finding.section = WideToUtf8(key.section);
  finding.key = WideToUtf8(key.key);
  // Rebuilt from the known key name and the value as read, so spacing and letter case can differ
  // from the line in the file.
  const std::string written = WideToUtf8(key.key) + "=" + WideToUtf8(value);
  // The limit counts every character, a sign and trailing text included, and is tested before
  // parsing because a value that long is not applied whatever number it starts with.
  if (key.field == &PrecheckConfig::HDDMinSizeSupported && value.size() > kMaxMinimumSizeDigits) {
    finding.kind = "not_applied";
    finding.message = written + ": more than " + std::to_string(kMaxMinimumSizeDigits) +
                      " characters, so the hard disk check does not apply it";
    return finding;
  }
  const std::optional<std::int64_t> number = NumberAsRead(use.use, value);
  if (!number) {
    finding.kind = "not_a_number";
    finding.message = written + ": not a number, so the requirement is not applied";
    return finding;
  }
  // Splits the value into an optional sign, a run of digits and the rest. For "+64 GiB"
  // digits_start is 1 and digits_end is 3, so digits is "64" and rest is " GiB".
  std::size_t digits_start = 0;
  if (digits_start < value.size() && (value[digits_start] == u'+' || value[digits_start] == u'-')) {
    ++digits_start;
  }
  std::size_t digits_end = digits_start;
  while (digits_end < value.size() && IsDigit(value[digits_end])) {
    ++digits_end;
  }
  const std::u16string_view digits = value.substr(digits_start, digits_end - digits_start);
  const std::u16string_view rest = value.substr(digits_end);
  // The digits are parsed again without their sign and compared with the largest value of the type
  // the check reads. A build number of 3000000000 exceeds 2147483647 and is reported, with the
  // value the check gets taken from number. Digits for which WholeSignedDecimal gives no value
  // count as out of range too.
  const std::int64_t largest = use.use == ValueUse::kBuildNumber
                                   ? std::numeric_limits<std::int32_t>::max()
                                   : std::numeric_limits<std::int64_t>::max();
  const std::optional<std::int64_t> whole = WholeSignedDecimal(digits);
  if (!whole || *whole > largest) {
    finding.kind = "out_of_range";
    finding.message = written + ": beyond the range the check reads, so it is read as " +
                      ReadAs(use.use, *number);
    return finding;
  }
  // Sign and digits made up the whole value and the number is in range, so it is read as written.
  if (rest.empty()) {
    return std::nullopt;
  }
  // A separator counts only with a digit right after it: "64,000" is reported here as read as 64,
  // while "64 GiB" has a letter after the space and falls through to the last case. The size test
  // guards rest[1].
  if (rest.size() > 1 && IsDigitSeparator(rest[0]) && IsDigit(rest[1])) {
    finding.kind = "digit_separator";
    finding.message = written + ": read as " + ReadAs(use.use, *number) +
                      ", since reading stops at the digit separator " + Quoted(rest.substr(0, 1));
    return finding;
  }
  finding.kind = "text_after_number";
  finding.message = written + ": read as " + ReadAs(use.use, *number) + "; " + Quoted(rest) +
                    " after the number is ignored";
  return finding;
}

// The key as a requirement of another section, for "it belongs to [HDD]".
std::optional<std::u16string_view> SectionOfKey(std::u16string_view key) {
  // The first match in kConfigKeys wins, so for a key name used in several sections only the first
  // section is named.
  for (const ConfigKey& known : kConfigKeys) {
    if (SameIgnoringAsciiCase(known.key, key)) {
      return known.section;
    }
  }
  return std::nullopt;
}

std::string KeysOfSection(std::u16string_view section) {
  std::string keys;
  for (const ConfigKey& key : kConfigKeys) {
    if (SameIgnoringAsciiCase(key.section, section)) {
      // The separator goes before each name but the first, so the list has no trailing comma.
      keys += keys.empty() ? "" : ", ";
      keys += WideToUtf8(key.key);
    }
  }
  return keys;
}

// Relies on reading.lines having the same order as kConfigKeys: the index of the matching key is
// the index of its line. Returns 0 when no known key matches.
std::size_t LineOfKey(const RequirementsReading& reading, std::u16string_view section,
                      std::u16string_view key) {
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i) {
    if (SameIgnoringAsciiCase(kConfigKeys[i].section, section) &&
        SameIgnoringAsciiCase(kConfigKeys[i].key, key)) {
      return reading.lines[i];
    }
  }
  return 0;
}

// Copies the place of the finding, then picks kind and message by its type. The switch has no
// default, so a new ProfileFindingKind needs its own case; without one the finding would come back
// with an empty kind and message.
ConfigFinding ReadingFinding(const RequirementsReading& reading, const ProfileFinding& found) {
  ConfigFinding finding;
  finding.line = found.line;
  finding.section = WideToUtf8(found.section);
  finding.key = WideToUtf8(found.key);
  const std::string section = "[" + finding.section + "]";
  switch (found.kind) {
    case ProfileFindingKind::kHeaderWithoutBracket:
      finding.kind = "header_without_bracket";
      finding.message = Quoted(found.text) +
                        " has no closing \"]\": the line is ignored, and the keys below it "
                        "belong to the section before";
      break;
    case ProfileFindingKind::kRepeatedSection:
      finding.kind = "repeated_section";
      finding.message =
          section + " appears again: only its first occurrence counts, the keys below are ignored";
      break;
    case ProfileFindingKind::kUnknownSection:
      finding.kind = "unknown_section";
      finding.message = section + " is not a requirement section: the keys below it are ignored";
      break;
    case ProfileFindingKind::kOutsideSection:
      finding.kind = "outside_section";
      finding.message = Quoted(found.text) + " stands before the first section: ignored";
      break;
    case ProfileFindingKind::kNotAKeyLine:
      finding.kind = "not_a_key_line";
      finding.message = Quoted(found.text) + " is neither a section header nor key=value: ignored";
      break;
    case ProfileFindingKind::kUnknownKey: {
      finding.kind = "unknown_key";
      finding.message = finding.key + " is not a key of " + section + ": ignored";
      // Catches a valid key placed under the wrong section, which would otherwise look like a
      // misspelt name.
      if (const std::optional<std::u16string_view> home = SectionOfKey(found.key)) {
        finding.message += " (it belongs to [";
        finding.message += WideToUtf8(*home);
        finding.message += "])";
      }
      break;
    }
    case ProfileFindingKind::kRepeatedKey:
      finding.kind = "repeated_key";
      finding.message = finding.key + " appears again in " + section + ": the first value (line " +
                        std::to_string(LineOfKey(reading, found.section, found.key)) +
                        ") counts, this one is ignored";
      break;
    case ProfileFindingKind::kValueCut:
      finding.kind = "value_cut";
      finding.message = "the value of " + finding.key + " has " + std::to_string(found.length) +
                        " characters: only the first " + std::to_string(kProfileValueMaxLength) +
                        " are read";
      break;
    case ProfileFindingKind::kMissingSection:
      finding.kind = "missing_section";
      finding.message = section + " is missing, so its requirements are off (" +
                        KeysOfSection(found.section) + ")";
      break;
  }
  return finding;
}

// Empty values are settled first, then lists and unused keys, which return from the switch as
// quoted text. Only the two numeric uses reach the parsing below it.
std::string Meaning(const ConfigKey& key, const KeyUse& use, std::u16string_view value) {
  const std::string label(use.label);
  if (value.empty()) {
    return label + ": " + std::string(use.when_empty);
  }
  switch (use.use) {
    case ValueUse::kUnused:
      return label + ": " + Quoted(value) + " (no check uses it)";
    case ValueUse::kList:
      return label + ": those that occur in " + Quoted(value);
    case ValueUse::kBuildNumber:
    case ValueUse::kByteSize:
      break;
  }
  // The same test as in NumberFinding, also ahead of the parsing. The two must change together, or
  // a value could be reported as not applied and still be described as a minimum.
  if (key.field == &PrecheckConfig::HDDMinSizeSupported && value.size() > kMaxMinimumSizeDigits) {
    return label + ": not applied (more than " + std::to_string(kMaxMinimumSizeDigits) +
           " characters)";
  }
  const std::optional<std::int64_t> number = NumberAsRead(use.use, value);
  if (!number) {
    return label + ": not applied (not a number)";
  }
  return label + ": " +
         (use.use == ValueUse::kByteSize ? ByteSizeText(*number) : std::to_string(*number));
}

}  // namespace

std::vector<ConfigFinding> ReviewRequirements(const RequirementsReading& reading) {
  std::vector<ConfigFinding> findings;
  for (const ProfileFinding& found : reading.findings) {
    findings.push_back(ReadingFinding(reading, found));
  }
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i) {
    const ConfigKey& key = kConfigKeys[i];
    const KeyUse& use = UseOf(key);
    const std::u16string& value = reading.config.*(key.field);
    // An empty value switches a requirement off and is no mistake, and lists and unused keys hold
    // no number to compare, so all of these are skipped.
    if (value.empty() || (use.use != ValueUse::kBuildNumber && use.use != ValueUse::kByteSize)) {
      continue;
    }
    if (std::optional<ConfigFinding> finding = NumberFinding(key, use, value)) {
      // The index i serves both arrays, so this is the line of the key whose value was just
      // examined.
      finding->line = reading.lines[i];
      findings.push_back(std::move(*finding));
    }
  }
  // A finding without a line belongs to the whole file and comes last.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const ConfigFinding& a, const ConfigFinding& b) {
                     const std::size_t a_line = a.line == 0 ? SIZE_MAX : a.line;
                     const std::size_t b_line = b.line == 0 ? SIZE_MAX : b.line;
                     return a_line < b_line;
                   });
  return findings;
}

std::string FindingLine(const std::string& file, const ConfigFinding& finding) {
  const std::string where = finding.line == 0 ? file : file + ":" + std::to_string(finding.line);
  return where + ": " + finding.message;
}

std::vector<RequirementMeaning> DescribeRequirements(const PrecheckConfig& config) {
  std::vector<RequirementMeaning> meanings;
  for (const ConfigKey& key : kConfigKeys) {
    const std::u16string& value = config.*(key.field);
    // The braces fill section, key, value and meaning in the order RequirementMeaning declares
    // them. All four are strings, so a swapped pair would still compile.
    meanings.push_back({WideToUtf8(key.section), WideToUtf8(key.key), WideToUtf8(value),
                        Meaning(key, UseOf(key), value)});
  }
  return meanings;
}

}  // namespace orx
