/*
 * Builds a companion file's possible paths without touching the disk, then probes them in list
 * order.
 */
#include "programs/linux/companion_files.h"

#include <system_error>

namespace orx {

std::vector<std::filesystem::path> CompanionFileCandidates(
    const std::filesystem::path& program_folder, std::string_view file_name) {
  // From /usr/bin the second path becomes /usr/lib/orx-precheck/ plus the name.
  return {program_folder / file_name,
          (program_folder / kInstalledCompanionFolder / file_name).lexically_normal()};
}

std::optional<std::filesystem::path> FindCompanionFile(
    const std::optional<std::filesystem::path>& program_folder, std::string_view file_name) {
  if (!program_folder) {
    return std::nullopt;
  }
  for (const std::filesystem::path& candidate :
       CompanionFileCandidates(*program_folder, file_name)) {
    // With an error code, a failed lookup does not throw but moves on.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace orx
