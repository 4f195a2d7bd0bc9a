#include "base/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace orx {
namespace {

TEST(NumberText, PlainDecimalWithoutGroupingOrPadding) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(1234567), u"1234567");
  EXPECT_EQ(IntToText(-20), u"-20");
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), u"-2147483648");
  EXPECT_EQ(UIntToText(std::numeric_limits<std::uint32_t>::max()), u"4294967295");
  EXPECT_EQ(Int64ToText(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
  EXPECT_EQ(Int64ToText(8589934592), u"8589934592");
}

}  // namespace
}  // namespace orx
