// Starts the system's viewer for plain text on a file, without waiting for it.
#ifndef ORX_PLATFORM_TEXT_VIEWER_H
#define ORX_PLATFORM_TEXT_VIEWER_H

#include <filesystem>

namespace orx {

class TextViewer {
 public:
  virtual ~TextViewer() = default;
  // True when the viewer shows the file: it was started and did not give up at once.
  // May wait a few seconds while an opener finds out that it has nothing to show the
  // file with, so it is not called on the window's thread. The file name travels as one
  // argument, never through a command interpreter.
  virtual bool Launch(const std::filesystem::path& file) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_TEXT_VIEWER_H
