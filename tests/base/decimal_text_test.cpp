/*
 * Checks the conversions between integers and decimal text in both directions. Numbers are written
 * as bare digits with an optional minus sign. Text is read by a lenient reading, which takes a
 * leading number and clamps it, and by two strict ones, which accept the whole text or give
 * nothing.
 */
#include "base/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace orx {
namespace {

TEST(NumberText, PlainDecimalWithoutGroupingOrPadding) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(1234567), u"1234567");
  EXPECT_EQ(IntToText(-20), u"-20");
  // The minimum has no positive counterpart in its own type, so a conversion that simply negates
  // the value first would overflow here.
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), u"-2147483648");
  EXPECT_EQ(UIntToText(std::numeric_limits<std::uint32_t>::max()), u"4294967295");
  EXPECT_EQ(Int64ToText(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
  EXPECT_EQ(Int64ToText(8589934592), u"8589934592");
}

// The three readings side by side: the same text, three answers, each for its kind of input.
TEST(DecimalText, EachReadingTakesOnlyWhatItsInputAllows) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // The lenient reading skips blanks, takes either sign and stops at the first other character, so
  // "42 GB" gives 42. The strict ones refuse blanks and a plus sign, and only the signed one takes
  // a minus.
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> leading;
    std::optional<std::uint64_t> whole_unsigned;
    std::optional<std::int64_t> whole_signed;
  };
  const Case cases[] = {
      {"42", 42, 42U, 42},
      {"  42", 42, std::nullopt, std::nullopt},
      {"42 GB", 42, std::nullopt, std::nullopt},
      {"+7", 7, std::nullopt, std::nullopt},
      {"-7", -7, std::nullopt, -7},
      {"-", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"x1", std::nullopt, std::nullopt, std::nullopt},
      {"9223372036854775807", kMax, 9223372036854775807U, kMax},
      {"9223372036854775808", kMax, 9223372036854775808U, std::nullopt},
      {"-9223372036854775808", kMin, std::nullopt, kMin},
      {"-9223372036854775809", kMin, std::nullopt, std::nullopt},
      {"18446744073709551615", kMax, 18446744073709551615U, std::nullopt},
      {"18446744073709551616", kMax, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::u16string wide(c.text.begin(), c.text.end());
    const std::wstring wide_system(c.text.begin(), c.text.end());
    EXPECT_EQ(LeadingInt64(wide), c.leading) << c.text;
    EXPECT_EQ(WholeUnsignedDecimal(c.text), c.whole_unsigned) << c.text;
    EXPECT_EQ(WholeUnsignedDecimal(wide_system), c.whole_unsigned) << c.text;
    EXPECT_EQ(WholeSignedDecimal(wide), c.whole_signed) << c.text;
  }
  // 4294967296 is 2 to the power of 32, whose low 32 bits are all zero: cutting the value down
  // would give 0, while clamping gives the limit.
  EXPECT_EQ(LeadingInt32(u"4294967296"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(LeadingInt32(u"-4294967296"), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace orx
