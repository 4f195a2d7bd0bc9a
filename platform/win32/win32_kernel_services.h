// Kernel calls of the Windows program: its own path, the computer name, the system
// folder and the file operations the report needs.
#ifndef ORX_PLATFORM_WIN32_WIN32_KERNEL_SERVICES_H
#define ORX_PLATFORM_WIN32_WIN32_KERNEL_SERVICES_H

#include <filesystem>
#include <optional>
#include <string>

#include "platform/kernel_services.h"

namespace orx {

class Win32KernelServices final : public KernelServices {
 public:
  [[nodiscard]] std::optional<std::filesystem::path> ExecutablePath() const override;
  [[nodiscard]] std::optional<std::u16string> ComputerName() const override;
  [[nodiscard]] std::optional<std::filesystem::path> SystemFolder() const override;
  [[nodiscard]] bool FileIsReadable(const std::filesystem::path& path) const override;
  bool RemoveFile(const std::filesystem::path& path) override;
  bool ForceFileToDisk(const std::filesystem::path& path) override;
  bool ReplaceFileAtomically(const std::filesystem::path& from,
                             const std::filesystem::path& to) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_KERNEL_SERVICES_H
