// WMI through COM on Wine's own provider, read through the core's WmiQuery layer, and
// the conversion of property values.
#include <gtest/gtest.h>

#include <thread>

#include "inventory/wmi_query.h"
#include "platform/win32/wmi_management_records.h"

namespace orx {
namespace {

TEST(WmiManagementRecords, ReadsTheClassesTheInventoryAsksFor) {
  WmiManagementRecords records;
  WmiQuery query(records);
  ASSERT_EQ(query.Connect(u"root\\cimv2"), ConnectStep::kConnected);

  int systems = 0;
  query.Query(u"Win32_OperatingSystem", {}, [&](const WmiRecord& record) {
    ++systems;
    std::u16string caption;
    record.GetText(u"Caption", caption);
    EXPECT_FALSE(caption.empty());
    EXPECT_TRUE(record.IsText(u"Version"));
    EXPECT_EQ(record.GetUInt32(u"OSLanguage"), 1033U);  // an integer property
    EXPECT_FALSE(record.IsText(u"NoSuchProperty"));
  });
  EXPECT_EQ(systems, 1);

  // uint64 arrives as decimal text and is read whole, above 4 GiB too.
  query.Query(u"Win32_DiskDrive", TextStartsWith{schema::DiskDrive::kMediaType, u"Fixed"},
              [&](const WmiRecord& record) {
                EXPECT_TRUE(record.IsText(u"Size"));
                EXPECT_GT(record.GetInt64(u"Size"), std::int64_t{1} << 32);
              });

  int unknown = 0;
  query.Query(u"Win32_NoSuchClass", {}, [&](const WmiRecord&) { ++unknown; });
  EXPECT_EQ(unknown, 0);
  query.Close();

  // A second connection on a thread whose COM is already started works as well.
  EXPECT_EQ(query.Connect(u"ROOT\\CIMV2"), ConnectStep::kConnected);
}

TEST(WmiManagementRecords, TheEncryptionNamespaceIsMissingUnderWine) {
  // Wine has no BitLocker provider: the namespace step fails, as on a Windows edition
  // without BitLocker.
  std::thread([] {
    WmiManagementRecords records;
    WmiQuery query(records);
    EXPECT_EQ(query.Connect(u"root\\CIMV2\\Security\\MicrosoftVolumeEncryption"),
              ConnectStep::kNamespaceFailed);
  }).join();
}

TEST(WmiManagementRecords, ClassNamesThatAreNotPlainIdentifiersAreNotQueried) {
  WmiManagementRecords records;
  ConnectStep step = ConnectStep::kStartFailed;
  const auto session = records.Connect(u"root\\cimv2", step);
  ASSERT_TRUE(session);
  int seen = 0;
  session->EnumerateClass(u"Win32_BIOS WHERE 1=1 OR Name",
                          [&](const ManagementInstance&) { ++seen; });
  EXPECT_EQ(seen, 0);
  session->EnumerateClass(u"Win32_BIOS", [&](const ManagementInstance&) { ++seen; });
  EXPECT_EQ(seen, 1);
}

TEST(ToManagementValue, MapsEveryKindWmiDelivers) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_NULL;
  EXPECT_EQ(ToManagementValue(value), ManagementValue(NullValue{}));
  value.vt = VT_BSTR;
  value.bstrVal = nullptr;
  EXPECT_EQ(ToManagementValue(value), ManagementValue(std::u16string()));
  value.vt = VT_I4;
  value.lVal = -5;
  EXPECT_EQ(ToManagementValue(value), ManagementValue(std::int32_t{-5}));
  value.vt = VT_UI1;
  value.bVal = 200;
  EXPECT_EQ(ToManagementValue(value), ManagementValue(std::int32_t{200}));
  value.vt = VT_BOOL;
  value.boolVal = VARIANT_TRUE;
  EXPECT_EQ(ToManagementValue(value), ManagementValue(true));
  value.vt = VT_UI8;
  value.ullVal = 82252800000ULL;
  EXPECT_EQ(ToManagementValue(value), ManagementValue(std::u16string(u"82252800000")));
  value.vt = VT_ARRAY | VT_I4;
  value.parray = nullptr;
  EXPECT_FALSE(ToManagementValue(value).has_value());
}

}  // namespace
}  // namespace orx
