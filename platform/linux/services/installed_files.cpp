/*
 * Locates the default config installed beside a program and the folder for its state, and seeds
 * such a folder with a copy of the config. The two lookups write nothing and return an empty
 * optional when no place qualifies; only PrepareStateFolder changes the disk.
 */
#include "platform/linux/services/installed_files.h"

#include <system_error>

#include "platform/kernel_services.h"

namespace orx::linux_impl {
namespace {

constexpr const char* kPackageName = "orx-precheck";
constexpr const char* kAdministratorStateFolder = "/var/lib/orx-precheck";
constexpr const char* kUserStateBelowHome = ".local/state";

std::optional<std::filesystem::path> Absolute(const char* text) {
  if (text == nullptr || *text == '\0') {
    return std::nullopt;
  }
  std::filesystem::path path(text);
  if (!path.is_absolute()) {
    return std::nullopt;  // the XDG rules ignore relative folders
  }
  return path;
}

}  // namespace

std::optional<std::filesystem::path> InstalledDefaultConfig(
    const std::filesystem::path& program_folder) {
  const std::filesystem::path folder = program_folder.lexically_normal();
  // A trailing slash leaves an empty file name: "/usr/bin/" needs parent_path() to become
  // "/usr/bin", which otherwise is kept as it is.
  const std::filesystem::path bin = folder.has_filename() ? folder : folder.parent_path();
  if (bin.filename() != "bin") {
    return std::nullopt;
  }
  const std::filesystem::path config =
      bin.parent_path() / "share" / kPackageName / std::filesystem::path(kConfigFileName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(config, error)) {
    return std::nullopt;
  }
  return config;
}

std::optional<std::filesystem::path> StateFolder(bool administrator, const char* xdg_state_home,
                                                 const char* home) {
  if (administrator) {
    return std::filesystem::path(kAdministratorStateFolder);
  }
  // An unset, empty or relative value falls through to the home folder: "/home/u" gives
  // "/home/u/.local/state/orx-precheck".
  if (const auto state = Absolute(xdg_state_home)) {
    return *state / kPackageName;
  }
  if (const auto home_folder = Absolute(home)) {
    return *home_folder / kUserStateBelowHome / kPackageName;
  }
  return std::nullopt;
}

bool PrepareStateFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& default_config) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories() also returns false for a folder that already exists, so the error code
  // decides, not the result.
  if (error || !std::filesystem::is_directory(folder, error)) {
    return false;
  }
  const std::filesystem::path config = folder / std::filesystem::path(kConfigFileName);
  // symlink_status() does not follow links, so even a dangling link counts as present and is left
  // alone.
  if (!std::filesystem::exists(std::filesystem::symlink_status(config, error))) {
    std::filesystem::copy_file(default_config, config, error);
  }
  return true;
}

}  // namespace orx::linux_impl
