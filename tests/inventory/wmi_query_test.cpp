#include "inventory/wmi_query.h"

#include <gtest/gtest.h>

#include "inventory/wql.h"
#include "support/fake_machine.h"

namespace orx {
namespace {

using testing::FakeInstance;
using testing::Text;

TEST(WmiRecord, TypedReadsGiveTheirDefaultsForMissingNullAndOddValues) {
  const FakeInstance instance{{u"Text", Text(u"abc")},
                              {u"Null", NullValue{}},
                              {u"Int", std::int32_t{-2}},
                              {u"Big", Text(u"8589934592")},
                              {u"Padded", Text(u" 42 ")},
                              {u"Word", Text(u"12abc")},
                              {u"Huge", Text(u"99999999999999999999")},
                              {u"Flag", true}};
  const WmiRecord record(instance);
  std::u16string field = u"before";
  record.GetText(u"Text", field);
  EXPECT_EQ(field, u"abc");
  for (const char16_t* name : {u"Missing", u"Null", u"Int"}) {
    field = u"before";
    record.GetText(name, field);
    EXPECT_EQ(field, u"") << static_cast<const void*>(name);
  }
  EXPECT_EQ(record.GetUInt32(u"Int"), 4294967294U);
  EXPECT_EQ(record.GetUInt32(u"Null"), 0U);
  EXPECT_EQ(record.GetUInt32(u"Text"), 0U);
  EXPECT_EQ(record.GetUInt16(u"Int"), 65534U);
  EXPECT_TRUE(record.GetBool(u"Flag"));
  EXPECT_FALSE(record.GetBool(u"Null"));
  EXPECT_FALSE(record.GetBool(u"Missing"));
  EXPECT_EQ(record.GetInt64(u"Big"), 8589934592);  // above 4 GiB, no 32-bit cut
  EXPECT_EQ(record.GetInt64(u"Padded"), 42);
  EXPECT_EQ(record.GetInt64(u"Int"), -2);
  // What would have ended the process: a null, a non-number, an out-of-range number.
  EXPECT_EQ(record.GetInt64(u"Null"), 0);
  EXPECT_EQ(record.GetInt64(u"Word"), 0);
  EXPECT_EQ(record.GetInt64(u"Huge"), 0);
  EXPECT_TRUE(record.IsText(u"Big"));
  EXPECT_FALSE(record.IsText(u"Int"));
}

TEST(Wql, ParsesTheQueriesOfTheInventory) {
  const auto fixed = ParseWql(u"SELECT * FROM Win32_DiskDrive WHERE MediaType LIKE 'Fixed%'");
  ASSERT_TRUE(fixed.has_value());
  EXPECT_EQ(fixed->class_name, u"Win32_DiskDrive");
  ASSERT_TRUE(fixed->condition.has_value());
  EXPECT_EQ(fixed->condition->op, WqlCondition::Operator::kLike);
  EXPECT_EQ(fixed->condition->literal, u"Fixed%");

  const auto local = ParseWql(u"select * from Win32_LogicalDisk where DriveType=3");
  ASSERT_TRUE(local && local->condition);
  EXPECT_FALSE(local->condition->literal_is_text);

  const auto described = ParseWql(u"SELECT * FROM Win32_QuickFixEngineering WHERE Description<>''");
  ASSERT_TRUE(described && described->condition);
  EXPECT_EQ(described->condition->op, WqlCondition::Operator::kNotEqual);
  EXPECT_EQ(described->condition->literal, u"");

  EXPECT_FALSE(ParseWql(u"SELECT Name FROM Win32_BIOS").has_value());
  EXPECT_FALSE(ParseWql(u"SELECT * FROM A WHERE X=1 AND Y=2").has_value());
  EXPECT_FALSE(ParseWql(u"SELECT * FROM A WHERE X='open").has_value());
}

TEST(Wql, ConditionsFollowWqlIncludingItsNulls) {
  const FakeInstance disk{{u"MediaType", Text(u"fixed hard disk media")},
                          {u"DriveType", std::int32_t{3}},
                          {u"Description", NullValue{}}};
  const auto condition = [](std::u16string_view text) { return *ParseWql(text)->condition; };
  EXPECT_TRUE(
      SatisfiesCondition(condition(u"SELECT * FROM A WHERE MediaType LIKE 'Fixed%'"), disk));
  EXPECT_FALSE(
      SatisfiesCondition(condition(u"SELECT * FROM A WHERE MediaType LIKE 'Removable%'"), disk));
  EXPECT_TRUE(SatisfiesCondition(condition(u"SELECT * FROM A WHERE DriveType=3"), disk));
  EXPECT_FALSE(SatisfiesCondition(condition(u"SELECT * FROM A WHERE DriveType=2"), disk));
  EXPECT_FALSE(SatisfiesCondition(condition(u"SELECT * FROM A WHERE Description<>''"), disk));
  EXPECT_FALSE(SatisfiesCondition(condition(u"SELECT * FROM A WHERE Absent<>''"), disk));

  EXPECT_TRUE(LikeMatches(u"%disk%", u"Fixed hard DISK media"));
  EXPECT_TRUE(LikeMatches(u"F_xed%", u"Fixed"));
  EXPECT_TRUE(LikeMatches(u"%", u""));
  EXPECT_FALSE(LikeMatches(u"Fixed", u"Fixed hard disk"));
  EXPECT_TRUE(LikeMatches(u"%a%b%c", u"xaxbxbxc"));
}

TEST(WmiQuery, AppliesTheFilterAndReportsConnectFailures) {
  testing::FakeRecords records;
  records.classes[u"Win32_LogicalDisk"] = {
      FakeInstance{{u"Caption", Text(u"C:")}, {u"DriveType", std::int32_t{3}}},
      FakeInstance{{u"Caption", Text(u"E:")}, {u"DriveType", std::int32_t{2}}},
      FakeInstance{{u"Caption", Text(u"F:")}}};
  WmiQuery wmi(records);
  ASSERT_EQ(wmi.Connect(u"root\\cimv2"), ConnectStep::kConnected);
  std::vector<std::u16string> captions;
  wmi.Query(u"SELECT * FROM Win32_LogicalDisk WHERE DriveType=3", [&](const WmiRecord& record) {
    captions.emplace_back();
    record.GetText(u"Caption", captions.back());
  });
  EXPECT_EQ(captions, std::vector<std::u16string>{u"C:"});
  int none = 0;
  wmi.Query(u"SELECT * FROM Win32_Nothing", [&](const WmiRecord&) { ++none; });
  wmi.Query(u"not a query", [&](const WmiRecord&) { ++none; });
  EXPECT_EQ(none, 0);

  records.cim_step = ConnectStep::kLocatorFailed;
  WmiQuery failing(records);
  EXPECT_EQ(failing.Connect(u"root\\cimv2"), ConnectStep::kLocatorFailed);
  failing.Query(u"SELECT * FROM Win32_LogicalDisk", [&](const WmiRecord&) { ++none; });
  EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace orx
