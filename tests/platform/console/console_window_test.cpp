/*
 * Checks what ConsoleWindow prints when the controls of a window are set from code. Changes of
 * text and progress become labelled lines on the first stream, while messages go to the second.
 * The tests compare the whole output, so an extra line or a wrong order fails too.
 */
#include "platform/console/console_window.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orx {
namespace {

TEST(ConsoleWindow, PrintsEachStatusChangeReadably) {
  std::ostringstream out;
  std::ostringstream err;
  ConsoleWindow console(out, err);
  console.Text(ControlId::kHeadingLine).SetText(u"Tool is ready for use..");
  // Leading line breaks are dropped, later lines are indented to the width of "details: ", and the
  // u-umlaut leaves as the two UTF-8 bytes C3 BC.
  console.Text(ControlId::kDetailsText).SetText(u"\r\n\r\n\r\nClick Scan System\n\t\t M\u00FCller");
  console.Text(ControlId::kResultLine).SetText(u"");
  console.Progress().SetPosition(40);  // hidden: not printed
  console.Progress().SetVisible(true);
  console.Progress().SetPosition(50);
  // Prints nothing by itself; it marks the result line set after it.
  console.SetResultLineWarning(true);
  console.Text(ControlId::kResultLine).SetText(u"hours used up");
  EXPECT_EQ(out.str(),
            "heading: Tool is ready for use..\n"
            "details: Click Scan System\n"
            "         \t\t M\xC3\xBCller\n"
            "progress: 50 %\n"
            "result: WARNING hours used up\n");
  EXPECT_EQ(err.str(), "");
}

TEST(ConsoleWindow, MessagesGoToTheErrorStream) {
  std::ostringstream out;
  std::ostringstream err;
  ConsoleWindow console(out, err);
  console.ShowMessage(u"Application is Unable to Load Configuration File...",
                      u"ORX Pre Requisite Check ", MessageIcon::kError);
  EXPECT_EQ(err.str(),
            "ORX Pre Requisite Check : Application is Unable to Load Configuration File...\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace orx
