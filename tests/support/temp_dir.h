// A fresh folder for one test, removed with everything in it afterwards.
#ifndef ORX_TESTS_SUPPORT_TEMP_DIR_H
#define ORX_TESTS_SUPPORT_TEMP_DIR_H

#include <filesystem>
#include <string>
#include <string_view>

namespace orx::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  // Writes `bytes` to a file inside the folder and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

[[nodiscard]] std::string ReadBytes(const std::filesystem::path& path);

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_TEMP_DIR_H
