/*
 * Checks the text shown for a result code in two settings: with a filled string table, and with an
 * empty one, where the fallback wording is used. Each parameterised case holds a code and both
 * expected texts, compared character by character. The memory message has a function of its own,
 * because it also takes the configured minimum in bytes. A last test goes through a longer list of
 * codes and asks only that neither form is empty.
 */
#include "report/failure_message.h"

#include <gtest/gtest.h>

#include "support/resource_string_table.h"

namespace orx {
namespace {

// The views point at string literals, which last as long as the program, so the stored parameters
// stay valid.
struct MessageCase {
  ResultCode code;
  std::u16string_view with_table;
  std::u16string_view without_table;
};

// The parameterised tests run as Codes/FailureMessages, apart from the plain tests below that use
// the same suite name.
class FailureMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FailureMessages, UsesTheTableTextElseTheFallback) {
  const MessageCase& c = GetParam();
  // The code is added to the output because a failed comparison shows only the texts, and several
  // codes share one.
  EXPECT_EQ(FailureMessage(testing::ResourceStringTable(), c.code), c.with_table) << c.code;
  EXPECT_EQ(FailureMessage(EmptyStringTable(), c.code), c.without_table) << c.code;
}

// The texts in these constants are the same in the table and in the fallback, so one constant
// fills both columns.
constexpr std::u16string_view kAdmin =
    u"Login with administrative rights and run System scan again.";
constexpr std::u16string_view kBios = u"Current BIOS not supported by ORX.";
constexpr std::u16string_view kCpu =
    u"Incompatible CPU. Refer user documentation for more information about supported hardware.";

// The columns differ on purpose in small things, and tidying one would fail the test: for code 5
// the fallback has a space before the full stop, for 20 it has no full stop, for 55 it has a tab
// between two words. Code 68 has two different sentences.
INSTANTIATE_TEST_SUITE_P(
    Codes, FailureMessages,
    ::testing::Values(
        MessageCase{1, kAdmin, kAdmin}, MessageCase{4, kAdmin, kAdmin},
        MessageCase{5,
                    u"Unable to read the  master boot record (MBR) of hard disk. This could be due "
                    u"to insufficient permissions, or an hardware error.",
                    u"Unable to read the  master boot record (MBR) of hard disk. This could be due "
                    u"to insufficient permissions, or an hardware error ."},
        MessageCase{20,
                    u"The current operating system version is not supported by ORX client. Refer "
                    u"the system requirement.",
                    u"The current operating system version is not supported by ORX client. Refer "
                    u"the system requirement"},
        MessageCase{25, kBios, kBios}, MessageCase{26, kBios, kBios}, MessageCase{32, kCpu, kCpu},
        MessageCase{35, kCpu, kCpu},
        MessageCase{48, u"Unsupported file system.  FAT32/NTFS/exFAT are supported",
                    u"Unsupported file system. FAT32/NTFS/exFAT are supported"},
        MessageCase{55,
                    u"Unsupported hotfix is found on your system. Corvane encryption software may "
                    u"not work properly.",
                    u"Unsupported hotfix is found on your system.Corvane\tencryption software may "
                    u"not work properly."},
        MessageCase{66,
                    u"You have stopped the system scan. To restart the scan, click Scan System "
                    u"button.",
                    u"You have stopped the system scan. To restart the scan, click  the Scan "
                    u"System button."},
        MessageCase{68,
                    u"ORX 1.2.2.1 client cannot be installed on this system, as the bad sector "
                    u"count is more than 10% of the total sectors of the hard disk.",
                    u"Bad Sector Count is More then 10 Percentage of Total Sector"},
        // Passes, internal codes and unknown codes have no message.
        MessageCase{0, u"", u""}, MessageCase{7, u"", u""}, MessageCase{59, u"", u""},
        MessageCase{61, u"", u""}, MessageCase{69, u"", u""}, MessageCase{-1, u"", u""}));

// The minimum is turned into units of 1048576 bytes and rounded up: 536870912 gives exactly 512,
// while 1000000000 is about 953.7 units and gives 954.
TEST(FailureMessages, TheMemoryMessageStatesTheConfiguredMinimum) {
  const testing::ResourceStringTable table;
  const struct {
    // No value and 0 both lead to the default of 512 MB.
    std::optional<std::int64_t> minimum;
    const char16_t* message;
  } cases[] = {
      {std::int64_t{536870912}, u"Insufficient RAM. 512 MB minimum RAM required."},
      {std::int64_t{2147483648}, u"Insufficient RAM. 2048 MB minimum RAM required."},
      {std::int64_t{1000000000}, u"Insufficient RAM. 954 MB minimum RAM required."},  // rounded up
      {std::nullopt, u"Insufficient RAM. 512 MB minimum RAM required."},
      {std::int64_t{0}, u"Insufficient RAM. 512 MB minimum RAM required."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MemoryFailureMessage(table, c.minimum), c.message);
  }
  // The number is filled into the fallback text too. The value is 2 to the power of 32, which
  // would wrap to 0 in 32 bits and then show the default instead of 4096.
  EXPECT_EQ(MemoryFailureMessage(EmptyStringTable(), std::int64_t{4294967296}),
            u"Insufficient RAM. 4096 MB minimum RAM required.");
}

// Covers codes whose wording is not compared above, such as 2, 3 and 21. The list is kept by hand,
// so a newly mapped code is checked only once it is added here.
TEST(FailureMessages, EveryMappedCodeHasATextInBothForms) {
  for (const ResultCode code : {1,  2,  3,  4,  5,  20, 21, 22, 25, 26, 29, 32, 33, 34, 35,
                                38, 41, 42, 43, 44, 45, 48, 49, 50, 55, 58, 66, 67, 68}) {
    EXPECT_FALSE(FailureMessage(testing::ResourceStringTable(), code).empty()) << code;
    EXPECT_FALSE(FailureMessage(EmptyStringTable(), code).empty()) << code;
  }
}

}  // namespace
}  // namespace orx
