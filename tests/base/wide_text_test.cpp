/*
 * Checks the conversion between UTF-8 and UTF-16, including how malformed input is replaced, and
 * the plain text search OccursIn.
 */
#include "base/wide_text.h"

#include <gtest/gtest.h>

namespace orx {
namespace {

TEST(WideText, Utf8RoundTripsAndReplacesMalformedInput) {
  EXPECT_EQ(Utf8ToWide("a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"), u"a\u00FC\u20AC\U0001F600");
  EXPECT_EQ(WideToUtf8(u"a\u00FC\u20AC\U0001F600"), "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
  // Overlong form, encoded surrogate, truncated sequence, stray continuation byte.
  EXPECT_EQ(Utf8ToWide("\xC0\xAF|\xED\xA0\x80|\xE2\x82|\x80"),
            u"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD|\uFFFD");
  // A low surrogate without its high half has no UTF-8 form; the three bytes expected are U+FFFD,
  // the replacement character.
  EXPECT_EQ(WideToUtf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
  EXPECT_TRUE(IsValidUtf8("plain \xC3\xBC"));
}

TEST(WideText, OccursInIsAnExactContiguousSearch) {
  EXPECT_TRUE(OccursIn(u"FAT", u"NTFS,exFAT"));
  EXPECT_FALSE(OccursIn(u"ntfs", u"NTFS,exFAT"));
  EXPECT_TRUE(OccursIn(u"33", u"1033"));
  EXPECT_FALSE(OccursIn(u"NTFS ", u"NTFS,exFAT"));
  // An empty text occurs in everything, so callers must handle an empty value themselves.
  EXPECT_TRUE(OccursIn(u"", u"anything"));
}

}  // namespace
}  // namespace orx
