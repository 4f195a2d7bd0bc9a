// The files that come with the program (the window module, the download helper), found
// from the program's own folder: beside it in a portable, unpacked program, or in the
// library folder of the installed layout.
#ifndef ORX_PROGRAMS_LINUX_COMPANION_FILES_H
#define ORX_PROGRAMS_LINUX_COMPANION_FILES_H

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace orx {

// Where an installed program keeps its companions, from the program's folder.
inline constexpr std::string_view kInstalledCompanionFolder = "../lib/orx-precheck";

// The places of `file_name` for a program in `program_folder`, in the order they are
// tried. Absolute paths only, so that no search path chooses the code that is run.
[[nodiscard]] std::vector<std::filesystem::path> CompanionFileCandidates(
    const std::filesystem::path& program_folder, std::string_view file_name);

// The first candidate that is a regular file; nothing without a program folder.
[[nodiscard]] std::optional<std::filesystem::path> FindCompanionFile(
    const std::optional<std::filesystem::path>& program_folder, std::string_view file_name);

}  // namespace orx

#endif  // ORX_PROGRAMS_LINUX_COMPANION_FILES_H
