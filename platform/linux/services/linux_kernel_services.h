// The operating-system services of the Linux program: its own path, the computer's name and
// the file operations on the files beside the program.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_KERNEL_SERVICES_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_KERNEL_SERVICES_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel_services.h"

namespace orx {

class LinuxKernelServices final : public KernelServices {
 public:
  [[nodiscard]] std::optional<std::filesystem::path> ExecutablePath() const override;
  [[nodiscard]] std::optional<std::u16string> ComputerName() const override;
  // Found once per process (see platform/linux/services/installed_files.h).
  [[nodiscard]] std::optional<std::filesystem::path> InstalledFilesFolder() const override;
  [[nodiscard]] std::optional<std::filesystem::path> SystemFolder() const override;
  // The short name of a node name, split out for testing.
  [[nodiscard]] static std::string ShortComputerName(std::string_view node_name);
  [[nodiscard]] bool FileIsReadable(const std::filesystem::path& path) const override;
  bool RemoveFile(const std::filesystem::path& path) override;
  bool ForceFileToDisk(const std::filesystem::path& path) override;
  bool ReplaceFileAtomically(const std::filesystem::path& from,
                             const std::filesystem::path& to) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_KERNEL_SERVICES_H
