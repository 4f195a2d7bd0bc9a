// Where an installed program keeps the requirements file and the report. A portable,
// unpacked program keeps them in its own folder; a program installed in a system folder
// (a package, cmake --install) must not write there, and keeps them in a state folder:
// /var/lib/orx-precheck for the administrator, and $XDG_STATE_HOME/orx-precheck (else
// ~/.local/state/orx-precheck) for a user without administrator rights.
#ifndef ORX_PLATFORM_LINUX_SERVICES_INSTALLED_FILES_H
#define ORX_PLATFORM_LINUX_SERVICES_INSTALLED_FILES_H

#include <filesystem>
#include <optional>

namespace orx::linux_impl {

// The installed default requirements file of a program in `program_folder`:
// <prefix>/share/orx-precheck/OrxConfig.ini when the folder is <prefix>/bin and that file
// is there; nothing for a portable program.
[[nodiscard]] std::optional<std::filesystem::path> InstalledDefaultConfig(
    const std::filesystem::path& program_folder);

// The state folder for the administrator or for a user with the given XDG_STATE_HOME
// and HOME (either may be null or empty); nothing when neither names an absolute folder.
[[nodiscard]] std::optional<std::filesystem::path> StateFolder(bool administrator,
                                                               const char* xdg_state_home,
                                                               const char* home);

// Creates `folder` when it is missing and puts a copy of `default_config` there when it
// holds no OrxConfig.ini yet, so that the first start works without the server. False
// when the folder could not be made; a failed copy only means no local file.
bool PrepareStateFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& default_config);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_SERVICES_INSTALLED_FILES_H
