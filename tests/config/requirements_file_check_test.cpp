/*
 * Tests LooksLikeRequirementsFile, which decides from the bytes alone whether a body is a
 * requirements file or some other answer, such as a sign-in page. One table pairs bodies with
 * verdicts, and a second test probes the size limit from both sides.
 */
#include "config/requirements_file_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/requirements_bodies.h"

namespace orx {
namespace {

using namespace std::string_literals;

// Writes the byte-order mark and then each unit with its low byte first, so u'[' (0x005B) becomes
// 5B 00.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFFU));
    bytes.push_back(static_cast<char>(unit >> 8U));
  }
  return bytes;
}

struct Body {
  const char* name;
  std::string bytes;
  bool accepted;
};

TEST(RequirementsFileCheck, TellsARequirementsFileFromOtherAnswers) {
  // The s suffix on the two NUL rows keeps the text after the NUL. Without it the string would end
  // there, and what remained would be an acceptable file.
  const Body bodies[] = {
      {"one known section", "[OS]\nBuilMinSupport=4\n", true},
      {"section in other case, blanks, CR LF", "; comment\r\n  [ volume ]  \r\nMinSize=1\r\n",
       true},
      {"section without keys", "[HOTFIX]", true},
      {"UTF-16 with byte-order mark", Utf16Le(u"[RAM]\r\nRAMMinSizeSupported=1\r\n"), true},
      {"empty", "", false},
      {"HTML page", "<!DOCTYPE html>\n<html><head><title>Sign in</title></head></html>\n", false},
      {"only unknown sections", "[General]\nFSSupported=NTFS\n", false},
      {"section named in a comment", "; [OS]\nBuilMinSupport=4\n", false},
      {"NUL byte in 8-bit text", "[OS]\nBuilMinSupport=4\0\n"s, false},
      {"NUL character in UTF-16", Utf16Le(u"[OS]\r\nBuilMinSupport=4\0\r\n"s), false},
  };
  for (const Body& body : bodies) {
    EXPECT_EQ(LooksLikeRequirementsFile(body.bytes), body.accepted) << body.name;
  }
}

TEST(RequirementsFileCheck, SixteenMebibytesIsTheLargestFile) {
  // The limit is inclusive. Both bodies come from the same builder, so the one extra byte is what
  // turns the verdict.
  EXPECT_TRUE(
      LooksLikeRequirementsFile(testing::RequirementsFileOfSize(kRequirementsFileMaxBytes)));
  EXPECT_FALSE(
      LooksLikeRequirementsFile(testing::RequirementsFileOfSize(kRequirementsFileMaxBytes + 1)));
}

}  // namespace
}  // namespace orx
