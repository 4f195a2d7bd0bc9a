// Requirements files for tests: of an exact size, for tests that count bytes and blocks,
// and one that opens every section, so that the file itself gives nothing to report.
#ifndef ORX_TESTS_SUPPORT_REQUIREMENTS_BODIES_H
#define ORX_TESTS_SUPPORT_REQUIREMENTS_BODIES_H

#include <cstddef>
#include <stdexcept>
#include <string>

namespace orx::testing {

// Sets FSSupported to "Downloaded"; a comment line pads the file to `size` bytes.
inline std::string RequirementsFileOfSize(std::size_t size) {
  std::string text = "[VOLUME]\nFSSupported=Downloaded\n;";
  if (size < text.size() + 1) {
    throw std::invalid_argument("requirements file too small");
  }
  text.append(size - text.size() - 1, 'x');
  text.push_back('\n');
  return text;
}

// Every section once, FSSupported set to NTFS.
inline const std::string kEverySectionRequirements =
    "[OS]\n[HDD]\n[VOLUME]\nFSSupported=NTFS\n[RAM]\n[BIOS]\n[HOTFIX]\n[SOFTWAREEXCEPTION]\n";

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_REQUIREMENTS_BODIES_H
