// The keyboard is recorded; no keyboard fails the scan.
#include <array>

#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

// CheckKeyboard hands over the same code that stands here as pass_code, so PresentRecordCheck
// takes its pass branch and the two empty failure texts are not written.
constexpr RecordCheckWords kKeyboardWords{u"\r\nKeybord Details...",
                                          1,
                                          "Keyboard Test PASS...        ",
                                          "",
                                          u"",
                                          text::kKeyboardDetails,
                                          text::kKeyboardPass,
                                          u"\n\n",
                                          result::kKeyboardPass};

}  // namespace

ResultCode CheckKeyboard(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const KeyboardInfo& keyboard = inputs.inventory.Keyboard;
  const std::array<Field, 2> fields{{
      {u"Keyboard", 18, u" \t\t\t", keyboard.Caption},
      {u"Layout", 18, u"\t\t\t\t", keyboard.Layout},
  }};
  // The outcome is fixed instead of judged from the fields, so an empty caption or layout is still
  // listed and passes. Only a stop request changes the returned code.
  return PresentRecordCheck(presenter, kKeyboardWords, fields, fields, {result::kKeyboardPass});
}

}  // namespace orx
