// What the reading of a requirements file ignores, drops or reads otherwise than written,
// found by the same reading that fills the requirements: one table of small files.
#include "checks/requirements_review.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/wide_text.h"
#include "config/config_acquisition.h"
#include "config/profile_reader.h"

namespace orx {
namespace {

// Every section once, every value plain: a file without a finding. Each case below
// changes it.
const std::string kClean =
    "[OS]\nBuilMaxSupport=26100\n[HDD]\nHDDMinSizeSupported=1000\n[VOLUME]\nMinSize=10\n"
    "[RAM]\nRAMMinSizeSupported=536870912\n[BIOS]\n[HOTFIX]\n[SOFTWAREEXCEPTION]\n";

// Replaces the first occurrence only. The text to replace must be present: otherwise find returns
// npos and replace throws, so a case that no longer fits the base file cannot pass unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// One small file with the findings it must produce. An empty message means that the wording is not
// checked.
struct Case {
  const char* what;
  std::string file;
  // "<line> <kind>" for each finding, in order.
  std::vector<std::string> findings;
  // A message fragment of the first finding, when the wording matters.
  std::string message;
};

std::vector<Case> Cases() {
  // 300 characters, to go beyond the 255 that are read of a value.
  const std::string long_value(300, 'x');
  return {
      {"a clean file", kClean, {}, ""},
      {"a unit after a size",
       Replaced(kClean, "=536870912", "=64 GiB"),
       {"8 text_after_number"},
       "RAMMinSizeSupported=64 GiB: read as 64 bytes; \" GiB\" after the number is ignored"},
      {"digit separators",
       Replaced(kClean, "MinSize=10", "MinSize=500,000,000,000"),
       {"6 digit_separator"},
       "MinSize=500,000,000,000: read as 500 bytes, since reading stops at the digit separator "
       "\",\""},
      {"a header without its bracket",
       Replaced(kClean, "[RAM]", "[RAM"),
       {"7 header_without_bracket", "8 unknown_key", "0 missing_section"},
       "\"[RAM\" has no closing \"]\""},
      {"an unknown section",
       kClean + "[NETWORK]\nProxy=none\n",
       {"12 unknown_section"},
       "[NETWORK] is not a requirement section"},
      {"a misspelt key, and one in the wrong section",
       Replaced(kClean, "BuilMaxSupport", "BuildMaxSupport") + "[HOTFIX]\n",
       {"2 unknown_key", "12 repeated_section"},
       "BuildMaxSupport is not a key of [OS]: ignored"},
      {"a key in another section than its own",
       Replaced(kClean, "[BIOS]\n", "[BIOS]\nFSSupported=NTFS\n"),
       {"10 unknown_key"},
       "FSSupported is not a key of [BIOS]: ignored (it belongs to [VOLUME])"},
      {"a key before the first section", "KbException=KB1\n" + kClean, {"1 outside_section"}, ""},
      {"a line that is no key",
       Replaced(kClean, "[HOTFIX]\n", "[HOTFIX]\nKB123456\n"),
       {"11 not_a_key_line"},
       ""},
      {"a repeated key: the first counts",
       Replaced(kClean, "MinSize=10\n", "MinSize=10\nminsize=20\n"),
       {"7 repeated_key"},
       "MinSize appears again in [VOLUME]: the first value (line 6) counts"},
      {"a value beyond 255 characters",
       Replaced(kClean, "[BIOS]\n", "[BIOS]\nBiosVendorException=" + long_value + "\n"),
       {"10 value_cut"},
       "the value of BiosVendorException has 300 characters: only the first 255 are read"},
      {"a missing section",
       Replaced(kClean, "[HDD]\nHDDMinSizeSupported=1000\n", ""),
       {"0 missing_section"},
       "[HDD] is missing, so its requirements are off (HDDModelException, HDDMinSizeSupported)"},
      {"a word for a number", Replaced(kClean, "=26100", "=latest"), {"2 not_a_number"}, ""},
      {"a build number beyond 32 bits",
       Replaced(kClean, "=26100", "=99999999999"),
       {"2 out_of_range"},
       "read as 2147483647"},
      {"a disk minimum the hard disk check ignores",
       Replaced(kClean, "=1000", "=00000000000000000001000"),
       {"4 not_applied"},
       ""},
      {"quotes, blanks and case are read as written: no finding",
       Replaced(Replaced(kClean, "MinSize=10", "  minsize = \"10\"  "), "[OS]", "[os]"),
       {},
       ""},
  };
}

// Reduces each finding to its line and kind and compares the whole sequence, so an extra finding
// or a different order fails as well.
TEST(RequirementsReview, NamesWhatTheReadingIgnoresDropsOrReadsOtherwise) {
  for (const Case& c : Cases()) {
    const std::vector<ConfigFinding> findings = ReviewRequirements(ReadRequirements(c.file));
    std::vector<std::string> got;
    for (const ConfigFinding& finding : findings) {
      got.push_back(std::to_string(finding.line) + " " + finding.kind);
    }
    EXPECT_EQ(got, c.findings) << c.what;
    // The check for an empty result protects front(); when findings are missing, the comparison
    // above has already failed.
    if (!c.message.empty() && !findings.empty()) {
      EXPECT_NE(findings.front().message.find(c.message), std::string::npos)
          << c.what << ": " << findings.front().message;
    }
  }
}

// The findings come from the reading the scan uses, so the values stay what the reader
// has always given.
TEST(RequirementsReview, TheScanReadsTheSameValuesAsBefore) {
  // Reads each file twice, once through plain lookups and once through the review's reading, and
  // expects the same text in every field. Both follow the order of kConfigKeys, which is why the
  // same index pairs a looked-up value with its field.
  for (const Case& c : Cases()) {
    std::vector<ProfileLookup> lookups;
    for (const ConfigKey& key : kConfigKeys) {
      lookups.push_back({key.section, key.key});
    }
    const std::vector<std::u16string> plain = ReadProfileValues(c.file, lookups);
    const PrecheckConfig config = ReadRequirements(c.file).config;
    for (std::size_t i = 0; i < kConfigKeys.size(); ++i) {
      // The table holds pointers to members, so a key added to it is compared here without further
      // code.
      EXPECT_EQ(config.*(kConfigKeys[i].field), plain[i]) << c.what;
    }
  }
}

// A large file that is not a configuration at all must not flood the output: a thousand bad lines
// of 5000 characters stop at 100 findings, and a message does not repeat its line in full.
TEST(RequirementsReview, AFileOfGarbageKeepsAHundredFindingsOfBoundedSize) {
  const std::string junk_line(5000, 'x');
  std::string junk;
  for (int i = 0; i < 1000; ++i) {
    junk += junk_line + "\n";
  }
  const std::vector<ConfigFinding> findings = ReviewRequirements(ReadRequirements(junk + kClean));
  // An assertion that ends the test, because the next line needs at least one finding.
  ASSERT_EQ(findings.size(), 100U);
  EXPECT_LT(findings.front().message.size(), 200U);
}

// Reads the configuration from the source tree, so an edit to it that the reading would ignore or
// alter fails here.
TEST(RequirementsReview, TheShippedFileIsClean) {
  const std::optional<std::string> shipped =
      ReadProfileFile(std::filesystem::path(ORX_SOURCE_DIR) / "resources" / "OrxConfig.ini");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_TRUE(ReviewRequirements(ReadRequirements(*shipped)).empty());
}

// The descriptions give the value as it takes effect, not as it was typed: "64 GiB" is read as 64
// bytes, and the review must say so.
TEST(RequirementsReview, EachRequirementIsNamedWithItsMeaningAsTheChecksReadIt) {
  PrecheckConfig config;
  config.RAMMinSizeSupported = u"64 GiB";
  config.HDDMinSizeSupported = u"500000000000";
  config.FSSupported = u"NTFS,exFAT";
  config.BuilMaxSupport = u"latest";
  const std::vector<RequirementMeaning> meanings = DescribeRequirements(config);
  // Every key gets an entry, including those that are not set, so an absent requirement is stated
  // rather than left out.
  ASSERT_EQ(meanings.size(), kConfigKeys.size());
  // Returns an empty text for an unknown key, which then fails the comparison instead of ending
  // the test.
  const auto meaning_of = [&](const std::string& key) {
    for (const RequirementMeaning& meaning : meanings) {
      if (meaning.key == key) {
        return meaning.meaning;
      }
    }
    return std::string();
  };
  EXPECT_EQ(meaning_of("RAMMinSizeSupported"), "RAM minimum: 64 bytes");
  // 500000000000 divided by 1073741824 is about 465.66, shown with one decimal as 465.7.
  EXPECT_EQ(meaning_of("HDDMinSizeSupported"), "disk minimum: 500000000000 bytes (465.7 GiB)");
  EXPECT_EQ(meaning_of("FSSupported"),
            "file systems supported: those that occur in \"NTFS,exFAT\"");
  // A value that is no number is reported as not applied, in contrast to one that was never given,
  // which is described as not set or as no minimum.
  EXPECT_EQ(meaning_of("BuilMaxSupport"), "highest supported OS build: not applied (not a number)");
  EXPECT_EQ(meaning_of("MinSize"), "free space on the system volume above: no free space minimum");
  EXPECT_EQ(meaning_of("VersionMaxSupport"), "highest OS version: not set");
}

}  // namespace
}  // namespace orx
