// The desktop's opener for files, started on the report: it picks the user's preferred
// application for plain text.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_TEXT_VIEWER_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_TEXT_VIEWER_H

#include <string>

#include "platform/text_viewer.h"

namespace orx {

class LinuxTextViewer final : public TextViewer {
 public:
  // `opener` is searched on PATH unless it contains a slash.
  explicit LinuxTextViewer(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  bool Launch(const std::filesystem::path& file) override;

 private:
  std::string opener_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_TEXT_VIEWER_H
