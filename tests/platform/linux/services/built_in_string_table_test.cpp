// The texts the Linux program embeds: every string of the resource script, unchanged.
#include "platform/linux/services/built_in_string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "resources/resource.h"

namespace orx {
namespace {

// Reads the header from the source tree at run time, so an IDS_ define added there without an
// embedded text fails here under its own name.
TEST(StringTable, EveryStringIdOfTheResourceHeaderHasItsText) {
  std::ifstream header(std::string(ORX_SOURCE_DIR) + "/resources/resource.h");
  std::string line;
  int count = 0;
  const BuiltInStringTable table;
  while (std::getline(header, line)) {
    std::istringstream words(line);
    std::string directive;
    std::string name;
    int id = 0;
    // Lines whose third word is no number, such as an include guard, fail the extraction and are
    // passed over.
    if ((words >> directive >> name >> id) && directive == "#define" &&
        name.rfind("IDS_", 0) == 0) {
      ++count;
      EXPECT_FALSE(table.Load(id).empty()) << name;
    }
  }
  // Catches a loop that checked nothing: had the header not opened, the count would be 0. It has
  // to follow the header whenever an id is added or removed.
  EXPECT_EQ(count, 80);
  // An id without a text gives an empty string, which is what lets the loop above read an empty
  // result as a missing text.
  EXPECT_TRUE(table.Load(99).empty());
  EXPECT_TRUE(table.Load(181).empty());
}

TEST(StringTable, KeepsEscapesAndBlanksExactly) {
  const BuiltInStringTable table;
  EXPECT_EQ(table.Load(IDS_CANNOT_BE_INSTALLED),
            u"ORX 1.2.2.1 client cannot be installed on this system as it does not meet "
            u"hardware\r\nor software requirements.\n\n");
  EXPECT_EQ(table.Load(IDS_COLLECT_KEYBOARD), u"Collecting Keyboard  Information");
  EXPECT_EQ(table.Load(IDS_WARNINGS_HEADER), u"\r\n\n\n WARNINGS : \r\n");
  EXPECT_EQ(table.Load(IDS_OS_PASS), u"OS Test PASS...       ");
  EXPECT_EQ(table.Load(IDS_HDD_DETAILS), u"Hard Disk Details...\t\t\t\t\t\tDisc Count: ");
  EXPECT_NE(table.Load(IDS_MSG_BAD_SECTORS).find(u"more than 10% of"), std::u16string::npos);
}

}  // namespace
}  // namespace orx
