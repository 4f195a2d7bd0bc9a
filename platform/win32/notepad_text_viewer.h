// Opens a file in the system's plain-text editor, notepad.exe from the system folder,
// started directly (no shell) and not waited for.
#ifndef ORX_PLATFORM_WIN32_NOTEPAD_TEXT_VIEWER_H
#define ORX_PLATFORM_WIN32_NOTEPAD_TEXT_VIEWER_H

#include <string>

#include "platform/kernel_services.h"
#include "platform/text_viewer.h"

namespace orx {

class NotepadTextViewer final : public TextViewer {
 public:
  explicit NotepadTextViewer(const KernelServices& kernel) : kernel_(kernel) {}
  bool Launch(const std::filesystem::path& file) override;

 private:
  const KernelServices& kernel_;
};

// The editor's command line: both paths in double quotes, so that blanks in either stay
// inside one argument.
[[nodiscard]] std::wstring NotepadCommandLine(const std::filesystem::path& editor,
                                              const std::filesystem::path& file);

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_NOTEPAD_TEXT_VIEWER_H
