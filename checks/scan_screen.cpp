/*
 * Forwards a scan's status texts and bar position to whichever controls the screen holds; the null
 * test sits with each update, so callers need none of their own.
 */
#include "checks/scan_screen.h"

namespace orx {
namespace {

void SetIfPresent(TextControl* control, std::u16string_view text) {
  if (control != nullptr) {
    control->SetText(text);
  }
}

}  // namespace

// Const holds because only the control pointed to changes, never the pointer.
void ScanScreen::SetHeading(std::u16string_view text) const { SetIfPresent(HeadingLine, text); }
void ScanScreen::SetDetails(std::u16string_view text) const { SetIfPresent(DetailsText, text); }
void ScanScreen::SetResult(std::u16string_view text) const { SetIfPresent(ResultLine, text); }

void ScanScreen::ClearStatusLines() const {
  SetHeading(u"");
  SetDetails(u"");
  SetResult(u"");
}

void ScanScreen::SetProgress(int position) const {
  if (ProgressBar != nullptr) {
    ProgressBar->SetPosition(position);
  }
}

void ScanScreen::ShowProgress() const {
  if (ProgressBar != nullptr) {
    ProgressBar->SetVisible(true);
  }
}

}  // namespace orx
