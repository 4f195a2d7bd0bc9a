// The desktop's opener for files, started on the report: it picks the user's preferred
// application for plain text.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_TEXT_VIEWER_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_TEXT_VIEWER_H

#include <chrono>
#include <string>

#include "platform/text_viewer.h"

namespace orx {

class LinuxTextViewer final : public TextViewer {
 public:
  // An opener that ends with a failure status within `settle` found nothing to show the
  // file with (xdg-open says so within a second or two, more on a loaded machine); one
  // that ends well handed the file over, and one still running after `settle` shows it
  // itself.
  static constexpr std::chrono::milliseconds kSettle{15000};

  // `opener` is searched on PATH unless it contains a slash.
  explicit LinuxTextViewer(std::string opener = "xdg-open",
                           std::chrono::milliseconds settle = kSettle)
      : opener_(std::move(opener)), settle_(settle) {}
  bool Launch(const std::filesystem::path& file) override;

 private:
  std::string opener_;
  std::chrono::milliseconds settle_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_TEXT_VIEWER_H
