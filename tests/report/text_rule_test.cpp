#include "report/text_rule.h"

#include <gtest/gtest.h>

#include "platform/string_table.h"
#include "resources/resource.h"
#include "support/fakes.h"

namespace orx {
namespace {

TEST(TextRule, TableTextWinsUnlessItIsEmpty) {
  testing::MapStringTable table;
  table.texts[IDS_TOOL_READY] = u"from the table";
  EXPECT_EQ(ResolveText(table, text::kToolReady), u"from the table");
  table.texts[IDS_TOOL_READY] = u"";
  EXPECT_EQ(ResolveText(table, text::kToolReady), u"Tool is ready for use..");
  // One number, two fallbacks: the caller picks the literal its situation shows.
  EXPECT_EQ(ResolveText(EmptyStringTable(), text::kStopTriggeredByButton), u"Stop Triggered ");
  EXPECT_EQ(ResolveText(EmptyStringTable(), text::kStopTriggeredByWatcher),
            u"Stop Button Triggered ... ");
}

}  // namespace
}  // namespace orx
