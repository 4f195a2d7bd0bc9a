// A text viewer that only remembers the files it was asked to show, and answers as told.
#ifndef ORX_TESTS_SUPPORT_RECORDING_VIEWER_H
#define ORX_TESTS_SUPPORT_RECORDING_VIEWER_H

#include <filesystem>
#include <vector>

#include "platform/text_viewer.h"

namespace orx::testing {

class RecordingViewer final : public TextViewer {
 public:
  bool Launch(const std::filesystem::path& file) override {
    shown.push_back(file);
    return starts;
  }
  std::vector<std::filesystem::path> shown;
  bool starts = true;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_RECORDING_VIEWER_H
