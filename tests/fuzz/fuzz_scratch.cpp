/*
 * Gives fuzz targets a folder named after the process and builds their input files inside it. A
 * fixture machine is copied there at the first request for its name and later requests get the
 * path of that same copy, so a file changed in it stays changed for the rest of the process. The
 * folder goes away in a static object's destructor, which std::abort does not run.
 */
#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace orx::fuzzing {
namespace {

// Removes the scratch folder when the process ends normally; a crash leaves it for
// inspection.
struct ScratchOwner {
  std::filesystem::path path;
  ScratchOwner() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    // The error_code overload makes a missing /dev/shm answer false instead of throwing, and the
    // system's temporary folder is used.
    const std::filesystem::path base = std::filesystem::is_directory(memory, error)
                                           ? memory
                                           : std::filesystem::temp_directory_path();
    // The process id keeps fuzzing jobs that run side by side out of one another's files.
    path = base / ("orx-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
  }
  ~ScratchOwner() {
    std::error_code error;
    // An exception leaving a destructor would end the process, so a failed removal is ignored.
    std::filesystem::remove_all(path, error);
  }
  ScratchOwner(const ScratchOwner&) = delete;
  ScratchOwner& operator=(const ScratchOwner&) = delete;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const ScratchOwner owner;
  return owner.path;
}

std::filesystem::path FixtureMachineCopy(std::string_view name) {
  static std::map<std::string, std::filesystem::path> copies;
  const std::string key(name);
  const auto found = copies.find(key);
  if (found != copies.end()) {
    return found->second;
  }
  std::filesystem::path copy = ScratchFolder() / ("machine-" + key);
  std::filesystem::copy(
      std::filesystem::path(ORX_SOURCE_DIR) / "tests" / "fixtures" / "linux" / key, copy,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
  copies.emplace(key, copy);
  return copy;
}

LinuxMachine FixtureMachine(std::string_view name) {
  LinuxMachine machine;
  machine.root = FixtureMachineCopy(name);
  return machine;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::abort();  // the harness itself failed; no result of this run would mean anything
  }
}

}  // namespace orx::fuzzing
