// Operating-system services the core needs: where the program lives, the computer's
// name and the handful of file operations on the files beside the program.
#ifndef ORX_PLATFORM_KERNEL_SERVICES_H
#define ORX_PLATFORM_KERNEL_SERVICES_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orx {

// The requirements file's name, in the folder of the program's own files.
inline constexpr std::u16string_view kConfigFileName = u"OrxConfig.ini";

class KernelServices {
 public:
  virtual ~KernelServices() = default;

  // Full path of the running executable, or nothing when the system cannot tell.
  [[nodiscard]] virtual std::optional<std::filesystem::path> ExecutablePath() const = 0;
  // The computer's short name, or nothing when it cannot be read.
  [[nodiscard]] virtual std::optional<std::u16string> ComputerName() const = 0;
  // Where an installed program keeps its own files (the requirements file and the
  // report) because its folder is a system folder that it must not write to; nothing
  // for a program that keeps them beside itself.
  [[nodiscard]] virtual std::optional<std::filesystem::path> InstalledFilesFolder() const {
    return std::nullopt;
  }
  // The folder that holds the system's own programs (the text viewer lives there).
  [[nodiscard]] virtual std::optional<std::filesystem::path> SystemFolder() const = 0;

  // True when a file exists at `path` and can be opened for reading.
  [[nodiscard]] virtual bool FileIsReadable(const std::filesystem::path& path) const = 0;
  // Deletes the file; false when it could not be deleted (or was not there).
  virtual bool RemoveFile(const std::filesystem::path& path) = 0;
  // Forces the data written to the file so far onto the disk; false when that failed.
  virtual bool ForceFileToDisk(const std::filesystem::path& path) = 0;
  // Puts `from` in the place of `to` in one step, so that a reader sees either the old or
  // the new file and never a mix. Both are in the same folder. A `to` that is marked
  // read-only is left alone (false), as is a folder of that name.
  virtual bool ReplaceFileAtomically(const std::filesystem::path& from,
                                     const std::filesystem::path& to) = 0;
};

// The folder that holds the running program, or nothing when it cannot be told.
[[nodiscard]] inline std::optional<std::filesystem::path> ExecutableFolder(
    const KernelServices& kernel) {
  const std::optional<std::filesystem::path> executable = kernel.ExecutablePath();
  if (!executable || executable->empty() || !executable->has_parent_path()) {
    return std::nullopt;
  }
  const std::filesystem::path folder = executable->parent_path();
  if (folder.empty() || folder == *executable) {
    return std::nullopt;
  }
  return folder;
}

// The folder of the program's own files: the installed program's files folder, else the
// program's folder.
[[nodiscard]] inline std::optional<std::filesystem::path> ProgramFilesFolder(
    const KernelServices& kernel) {
  if (std::optional<std::filesystem::path> installed = kernel.InstalledFilesFolder()) {
    return installed;
  }
  return ExecutableFolder(kernel);
}

}  // namespace orx

#endif  // ORX_PLATFORM_KERNEL_SERVICES_H
