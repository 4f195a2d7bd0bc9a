/*
 * Pins down the rules by which ReadProfileValues finds keys in INI text and turns their values
 * into UTF-16. Most rules are rows of one table, run through a helper that asks for a single key.
 * The separate tests cover what a row cannot show well: the length limit, several lookups in one
 * call, very large or random input, and loading from disk with ReadProfileFile.
 */
#include "config/profile_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "support/temp_dir.h"

namespace orx {
namespace {

std::u16string ReadOne(std::string_view file, std::u16string_view section,
                       std::u16string_view key) {
  // One lookup gives one result, so at(0) is the answer; a key that is not found comes back as an
  // empty string, not as a missing element.
  const std::array<ProfileLookup, 1> lookups{{{section, key}}};
  return ReadProfileValues(file, lookups).at(0);
}

struct RuleCase {
  const char* name;
  // Owns its bytes and carries a length, because some rows contain NUL bytes that a plain C string
  // would end at.
  std::string file;
  std::u16string_view section;
  std::u16string_view key;
  std::u16string expected;
};

class ProfileRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ProfileRules, ReadsTheValueTheRulesGive) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(ReadOne(c.file, c.section, c.key), c.expected) << c.name;
}

// Several rows fix the order of steps. Blanks are trimmed before quotes come off, so the blanks
// inside " NTFS " stay. Quotes come off before the cut at a NUL; the other way round, the quoted
// row would give "ab with its opening quote. The search stops at the first matching section, so a
// key found only in a second [os] reads as empty. Without a mark, bytes that are not valid UTF-8
// are read as Windows-1252, where 0x80 is the euro sign; after a UTF-8 mark a bad byte becomes
// U+FFFD instead.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileRules,
    ::testing::Values(
        RuleCase{"plain", "[OS]\nBuilMaxSupport=19045\n", u"OS", u"BuilMaxSupport", u"19045"},
        RuleCase{"key case ignored", "[OS]\nbuilmaxsupport=7\n", u"OS", u"BuilMaxSupport", u"7"},
        RuleCase{"section case ignored", "[os]\nBuilMaxSupport=7\n", u"OS", u"BuilMaxSupport",
                 u"7"},
        RuleCase{"a different key is not read", "[OS]\nBuildMaxSupport=7\n", u"OS",
                 u"BuilMaxSupport", u""},
        RuleCase{"blanks around equals and after value", "[VOLUME]\nFSSupported = NTFS,FAT32  \n",
                 u"VOLUME", u"FSSupported", u"NTFS,FAT32"},
        RuleCase{"tabs trimmed", "[VOLUME]\n\tFSSupported\t=\tNTFS\t\n", u"VOLUME", u"FSSupported",
                 u"NTFS"},
        RuleCase{"double quotes removed", "[VOLUME]\nFSSupported=\" NTFS \"\n", u"VOLUME",
                 u"FSSupported", u" NTFS "},
        RuleCase{"single quotes removed", "[VOLUME]\nFSSupported='NTFS'\n", u"VOLUME",
                 u"FSSupported", u"NTFS"},
        RuleCase{"one pair only", "[VOLUME]\nFSSupported=\"\"NTFS\"\"\n", u"VOLUME", u"FSSupported",
                 u"\"NTFS\""},
        RuleCase{"mismatched quotes kept", "[VOLUME]\nFSSupported=\"NTFS'\n", u"VOLUME",
                 u"FSSupported", u"\"NTFS'"},
        RuleCase{"equals inside the value", "[A]\nk=a=b\n", u"A", u"k", u"a=b"},
        RuleCase{"first key wins", "[OS]\nBuilMinSupport=1\nBuilMinSupport=2\n", u"OS",
                 u"BuilMinSupport", u"1"},
        RuleCase{"first section wins", "[OS]\nX=1\n[OTHER]\n[os]\nBuilMinSupport=2\n", u"OS",
                 u"BuilMinSupport", u""},
        RuleCase{"key of another section", "[HDD]\nMinSize=5\n[VOLUME]\nMinSize=6\n", u"VOLUME",
                 u"MinSize", u"6"},
        RuleCase{"nothing before a section", "MinSize=5\n[VOLUME]\n", u"VOLUME", u"MinSize", u""},
        RuleCase{"comment lines", "[VOLUME]\n;MinSize=5\n# MinSize=6\nMinSize=7\n", u"VOLUME",
                 u"MinSize", u"7"},
        RuleCase{"blanks inside the header", "[ VOLUME ]\nMinSize=7\n", u"VOLUME", u"MinSize",
                 u"7"},
        RuleCase{"unclosed header opens nothing", "[VOLUME\nMinSize=7\n", u"VOLUME", u"MinSize",
                 u""},
        RuleCase{"no newline at the end", "[VOLUME]\nMinSize=7", u"VOLUME", u"MinSize", u"7"},
        RuleCase{"CR LF and lone CR", "[VOLUME]\r\nA=1\rMinSize=7\r\n", u"VOLUME", u"MinSize",
                 u"7"},
        RuleCase{"empty value", "[VOLUME]\nMinSize=\n", u"VOLUME", u"MinSize", u""},
        RuleCase{"empty file", "", u"VOLUME", u"MinSize", u""},
        RuleCase{"UTF-8 with mark", "\xEF\xBB\xBF[BIOS]\nV=M\xC3\xBCller \xE2\x82\xAC\n", u"BIOS",
                 u"V", u"M\u00FCller \u20AC"},
        RuleCase{"UTF-8 without mark", "[BIOS]\nV=\xE4\xB8\xAD\n", u"BIOS", u"V", u"\u4E2D"},
        RuleCase{"8-bit text", "[BIOS]\nV=M\xFCller \x80\n", u"BIOS", u"V", u"M\u00FCller \u20AC"},
        RuleCase{"invalid UTF-8 after a mark",
                 "\xEF\xBB\xBF[BIOS]\nV=a\xFF"
                 "b\n",
                 u"BIOS", u"V", u"a\uFFFDb"},
        RuleCase{"UTF-16LE with mark", std::string("\xFF\xFE[\0B\0]\0\n\0V\0=\0\xFC\0\r\0\n\0", 20),
                 u"B", u"V", u"\u00FC"},
        RuleCase{"UTF-16BE with mark", std::string("\xFE\xFF\0[\0B\0]\0\n\0V\0=\0x", 16), u"B",
                 u"V", u"x"},
        // A value ends at its first NUL, as the Windows reader's C string does.
        RuleCase{"NUL as the whole value", std::string("[VOLUME]\nMinSize=\0\n", 19), u"VOLUME",
                 u"MinSize", u""},
        RuleCase{"NUL inside the value",
                 std::string("[VOLUME]\nMinSize=12\0"
                             "34\n",
                             23),
                 u"VOLUME", u"MinSize", u"12"},
        RuleCase{"NUL inside a quoted value", std::string("[A]\nk=\"ab\0cd\"\n", 13), u"A", u"k",
                 u"ab"},
        RuleCase{"NUL inside a UTF-16 value",
                 std::string("\xFF\xFE[\0B\0]\0\n\0V\0=\0x\0\0\0y\0", 20), u"B", u"V", u"x"},
        RuleCase{"UTF-16 with a lone surrogate and an odd byte",
                 std::string("\xFF\xFE[\0B\0]\0\n\0V\0=\0\x00\xD8!", 17), u"B", u"V",
                 std::u16string(1, u'\xD800')}));

TEST(ProfileReader, CutsLongValuesAfter255Units) {
  const std::string value(300, 'x');
  // Of 300 characters the first 255 remain; the limit counts UTF-16 units, and the excess is
  // dropped without an error.
  EXPECT_EQ(ReadOne("[A]\nk=" + value + "\n", u"A", u"k"), std::u16string(255, u'x'));
}

TEST(ProfileReader, ReadsEveryLookupInOneOrder) {
  // The lookups name B before A, the reverse of the file. Results follow the lookups, and the
  // absent section C still fills its slot with an empty string, so a caller can match results by
  // index.
  const std::array<ProfileLookup, 3> lookups{{{u"B", u"y"}, {u"A", u"x"}, {u"C", u"z"}}};
  const auto values = ReadProfileValues("[A]\nx=1\n[B]\ny=2\n", lookups);
  EXPECT_EQ(values, (std::vector<std::u16string>{u"2", u"1", u""}));
}

TEST(ProfileReader, SurvivesGarbageAndHugeLines) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string garbage(1 << 16, '\0');
  for (char& c : garbage) {
    c = static_cast<char>(random() & 0xFFU);
  }
  EXPECT_EQ(ReadOne(garbage, u"OS", u"BuilMinSupport"), u"");

  const std::string long_line(1 << 20, 'k');
  // The first key is a million letters long and begins with the wanted one; only a comparison of
  // the whole key passes over it and reaches the 2.
  EXPECT_EQ(ReadOne("[A]\n" + long_line + "=1\nk=2\n", u"A", u"k"), u"2");
  EXPECT_EQ(ReadOne("[A]\nk=" + long_line + "\n", u"A", u"k").size(), 255U);
}

TEST(ProfileReader, ReadsAHundredMegabyteFileToItsLastKey) {
  testing::TempDir dir;
  std::string big;
  // Reserving the full size up front avoids copying the text again and again as it grows.
  big.reserve(100U << 20U);
  big += "[A]\n";
  while (big.size() < (100U << 20U)) {
    big += "filler-key=some value that is not looked for\n";
  }
  // Placed last and without a newline, this key is found only if the whole file was loaded and
  // searched. ReadProfileFile therefore must not apply the size limit that the requirements file
  // check has.
  big += "wanted=found";
  const auto file = dir.Write("OrxConfig.ini", big);
  const std::optional<std::string> bytes = ReadProfileFile(file);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(ReadOne(*bytes, u"A", u"wanted"), u"found");
}

TEST(ProfileReader, MissingFileIsNotReadable) {
  testing::TempDir dir;
  // An absent file gives no value at all, which keeps it apart from an empty file.
  EXPECT_FALSE(ReadProfileFile(dir.Path() / "absent.ini").has_value());
}

}  // namespace
}  // namespace orx
