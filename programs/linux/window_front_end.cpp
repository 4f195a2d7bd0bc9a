/*
 * Tries the window module's possible places only once a program folder and a display are known,
 * loads the first file present and asks it whether the display opens. A null result sends the
 * caller to the terminal.
 */
#include "programs/linux/window_front_end.h"

#include <dlfcn.h>

#include <iostream>
#include <system_error>

#include "base/display_named.h"
#include "programs/linux/companion_files.h"

namespace orx {

const WindowModule* WindowFrontEndForDisplay(
    const std::optional<std::filesystem::path>& program_folder) {
  if (!program_folder || !DisplayNamed()) {
    return nullptr;
  }
  for (const std::filesystem::path& candidate :
       CompanionFileCandidates(*program_folder, kWindowModuleFile)) {
    std::error_code error;
    // Only a missing file leads to the next place; one that is present but fails ends the search.
    if (!std::filesystem::is_regular_file(candidate, error)) {
      continue;
    }
    // Kept loaded for the rest of the process: Qt does not support being unloaded.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      std::cerr << "orx-precheck: the window cannot be shown: " << dlerror() << '\n';
      return nullptr;
    }
    const auto entry = reinterpret_cast<OrxWindowModuleEntry>(dlsym(module, kWindowModuleEntry));
    const WindowModule* window = entry != nullptr ? entry() : nullptr;
    // Both functions must be there, since one is called below and the caller calls the other.
    if (window == nullptr || window->display_available == nullptr || window->run == nullptr) {
      std::cerr << "orx-precheck: " << candidate.string() << " is no window module\n";
      return nullptr;
    }
    return window->display_available() ? window : nullptr;
  }
  return nullptr;
}

}  // namespace orx
