// Requirements files of an exact size, for tests that count bytes and blocks.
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

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_REQUIREMENTS_BODIES_H
