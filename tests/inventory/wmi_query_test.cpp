/*
 * Checks how WMI records are read, filtered and queried, over instances made up in memory. A
 * FakeInstance maps property names to typed values; WmiRecord reads them and gives a default where
 * a value does not fit, and Keeps decides whether a filter accepts an instance. WmiQuery joins the
 * two: it hands the instances of a class that pass the filter to a callback as records. Connect
 * comes before Query, and after a failed Connect the callback is not called.
 */
#include "inventory/wmi_query.h"

#include <gtest/gtest.h>

#include "inventory/record_filter.h"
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
    // Reset on each round, so that the empty result proves GetText clears its output instead of
    // leaving it alone.
    field = u"before";
    record.GetText(name, field);
    // The cast makes a failure print the name's address, because since C++20 a stream refuses a
    // char16_t pointer.
    EXPECT_EQ(field, u"") << static_cast<const void*>(name);
  }
  // Negative values wrap instead of falling back to 0: -2 becomes 2^32 - 2 here and 2^16 - 2 =
  // 65534 in the 16-bit read below.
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
  // Leading digits are not enough: the text counts as no number at all, so the result is 0 and not
  // 12. The spaces around 42 above are accepted.
  EXPECT_EQ(record.GetInt64(u"Word"), 0);
  EXPECT_EQ(record.GetInt64(u"Huge"), 0);
  EXPECT_TRUE(record.IsText(u"Big"));
  EXPECT_FALSE(record.IsText(u"Int"));
}

TEST(RecordFilter, KeepsWhatTheConditionsOfTheInventorySelect) {
  const TextStartsWith fixed{schema::DiskDrive::kMediaType, u"Fixed"};
  const UInt32Equals local{schema::LogicalDisk::kDriveType, 3};
  const TextNotEmpty described{schema::QuickFixEngineering::kDescription};
  struct Case {
    RecordFilter filter;
    FakeInstance instance;
    bool kept;
  };
  // The prefix has to stand at the very start and be complete, so "Fixe" and a later "Fixed" both
  // fail. The number condition does not convert text: u"3" is refused although the integer 3
  // passes.
  const Case cases[] = {
      {fixed, {{u"MediaType", Text(u"Fixed hard disk media")}}, true},
      {fixed, {{u"MediaType", Text(u"fIXED")}}, true},  // ASCII case ignored
      {fixed, {{u"MediaType", Text(u"Removable media")}}, false},
      {fixed, {{u"MediaType", Text(u"Fixe")}}, false},
      {fixed, {{u"MediaType", Text(u"External hard disk media, Fixed")}}, false},
      {local, {{u"DriveType", std::int32_t{3}}}, true},
      {local, {{u"DriveType", std::int32_t{2}}}, false},
      {described, {{u"Description", Text(u"Security Update")}}, true},
      {described, {{u"Description", Text(u"")}}, false},
      // A missing or null property, or one of another kind, never satisfies a condition.
      {fixed, {{u"MediaType", NullValue{}}}, false},
      {local, {{u"DriveType", Text(u"3")}}, false},
      {local, {}, false},
      {described, {{u"Description", NullValue{}}}, false},
      {described, {{u"Description", std::int32_t{1}}}, false},
      {std::monostate{}, {}, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Keeps(cases[i].filter, cases[i].instance), cases[i].kept) << "case " << i;
  }
}

TEST(WmiQuery, AppliesTheFilterAndReportsConnectFailures) {
  testing::FakeRecords records;
  // The third instance has no DriveType, so the query below must drop it just like the one whose
  // type is 2.
  records.classes[u"Win32_LogicalDisk"] = {
      FakeInstance{{u"Caption", Text(u"C:")}, {u"DriveType", std::int32_t{3}}},
      FakeInstance{{u"Caption", Text(u"E:")}, {u"DriveType", std::int32_t{2}}},
      FakeInstance{{u"Caption", Text(u"F:")}}};
  WmiQuery wmi(records);
  ASSERT_EQ(wmi.Connect(u"root\\cimv2"), ConnectStep::kConnected);
  std::vector<std::u16string> captions;
  wmi.Query(u"Win32_LogicalDisk", UInt32Equals{schema::LogicalDisk::kDriveType, 3},
            [&](const WmiRecord& record) {
              // GetText writes into an existing string, so the slot is added first and then
              // filled.
              captions.emplace_back();
              record.GetText(u"Caption", captions.back());
            });
  EXPECT_EQ(captions, std::vector<std::u16string>{u"C:"});
  int none = 0;
  wmi.Query(u"Win32_Nothing", {}, [&](const WmiRecord&) { ++none; });
  EXPECT_EQ(none, 0);

  records.cim_step = ConnectStep::kLocatorFailed;
  WmiQuery failing(records);
  EXPECT_EQ(failing.Connect(u"root\\cimv2"), ConnectStep::kLocatorFailed);
  // No filter is given, so any of the three instances still listed under this class would raise
  // the count if the failed connection were ignored.
  failing.Query(u"Win32_LogicalDisk", {}, [&](const WmiRecord&) { ++none; });
  EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace orx
