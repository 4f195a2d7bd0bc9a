// What a scan shows while it runs: the three status lines and the progress bar. A scan
// without a window (start-up's engine, a test of one check) holds no controls, and every
// update to a control it does not hold is skipped.
#ifndef ORX_CHECKS_SCAN_SCREEN_H
#define ORX_CHECKS_SCAN_SCREEN_H

#include <string_view>

#include "platform/window_layer.h"

namespace orx {

class ScanScreen {
 public:
  void SetHeading(std::u16string_view text) const;
  void SetDetails(std::u16string_view text) const;
  void SetResult(std::u16string_view text) const;
  void ClearStatusLines() const;
  void SetProgress(int position) const;
  void ShowProgress() const;

  TextControl* HeadingLine = nullptr;
  TextControl* DetailsText = nullptr;
  TextControl* ResultLine = nullptr;
  ProgressControl* ProgressBar = nullptr;
};

}  // namespace orx

#endif  // ORX_CHECKS_SCAN_SCREEN_H
