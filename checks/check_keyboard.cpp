// The keyboard is recorded; no keyboard fails the scan.
#include "checks/precheck_engine.h"

namespace orx {

orx::ResultCode PrecheckEngine::CheckKeyboard() {
  const KeyboardInfo& keyboard = Inventory.Keyboard;
  if (ReportFile.IsOpen()) {
    ReportFile << kEndLine << kEndLine << u"\r\nKeybord Details..." << kEndLine;
    ReportFile << u"\t" << "Keyboard          :\t" << keyboard.Caption << kEndLine;
    ReportFile << u"\t" << "Layout            :\t" << keyboard.Layout << kEndLine;
    ReportFile << u"\r\n\n" << "Keyboard Test PASS...        " << kEndLine;
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kKeyboardDetails));
  SetDetails(u"\n\n\n\t\t Keyboard \t\t\t:\t" + keyboard.Caption + u"\n\t\t Layout\t\t\t\t:\t" +
             keyboard.Layout);
  SetResult(Text(text::kKeyboardPass));
  ResultCode = result::kKeyboardPass;
  return ResultCode;
}

}  // namespace orx
