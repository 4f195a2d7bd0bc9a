/*
 * Tries the two variables in order through the given lookup and stops at the first non-empty
 * value; the overload without arguments supplies std::getenv.
 */
#include "base/display_named.h"

#include <cstdlib>

namespace orx {

bool DisplayNamed(const EnvironmentLookup& lookup) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = lookup(variable);
    if (value != nullptr && *value != '\0') {
      return true;
    }
  }
  return false;
}

bool DisplayNamed() {
  return DisplayNamed([](const char* name) { return std::getenv(name); });
}

}  // namespace orx
