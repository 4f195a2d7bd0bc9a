// Every fixture machine, read through the management-record source: each instance of each
// declared class carries every declared property, as the declared kind or as null. The
// setters already refuse a property of the wrong kind at compile time; this catches a
// reader that forgets one, which the inventory would silently read as its default.
#include "platform/management_schema.h"

#include <gtest/gtest.h>

#include <string>

#include "base/wide_text.h"
#include "platform/linux/services/linux_management_records.h"
#include "tests/platform/linux/fixture_machine.h"

namespace orx {
namespace {

bool HoldsKind(const ManagementValue& value, schema::ValueKind kind) {
  if (std::holds_alternative<NullValue>(value)) {
    return true;
  }
  switch (kind) {
    case schema::ValueKind::kText:
    case schema::ValueKind::kUInt64:
      return std::holds_alternative<std::u16string>(value);
    case schema::ValueKind::kUInt16:
    case schema::ValueKind::kUInt32:
      return std::holds_alternative<std::int32_t>(value);
    case schema::ValueKind::kBool:
      return std::holds_alternative<bool>(value);
  }
  return false;
}

TEST(ManagementSchema, EveryFixtureMachineDeliversEveryDeclaredPropertyAsItsKind) {
  for (const char* name : {"desktop", "laptop", "vm", "arm-board"}) {
    LinuxManagementRecords records(testing::FixtureMachine(name));
    std::size_t instances = 0;
    for (const schema::ClassEntry& entry : schema::kClasses) {
      ConnectStep step = ConnectStep::kStartFailed;
      const auto session = records.Connect(entry.name_space, step);
      ASSERT_NE(session, nullptr) << WideToUtf8(entry.name_space);
      session->EnumerateClass(entry.name, [&](const ManagementInstance& instance) {
        ++instances;
        for (std::size_t i = 0; i < entry.property_count; ++i) {
          const schema::PropertyEntry& property = entry.properties[i];
          const auto value = instance.Property(property.name);
          const std::string where =
              std::string(name) + " " + WideToUtf8(entry.name) + "." + WideToUtf8(property.name);
          ASSERT_TRUE(value.has_value()) << where << " is missing";
          EXPECT_TRUE(HoldsKind(*value, property.kind))
              << where << " = " << linux_impl::DescribeValue(value);
        }
      });
    }
    // Enough classes answered that the walk above looked at something.
    EXPECT_GE(instances, 5U) << name;
  }
}

}  // namespace
}  // namespace orx
