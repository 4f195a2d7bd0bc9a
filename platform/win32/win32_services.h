// The Windows implementations of the small platform services: kernel calls, the
// version test, the resource string table and the pause.
#ifndef ORX_PLATFORM_WIN32_WIN32_SERVICES_H
#define ORX_PLATFORM_WIN32_WIN32_SERVICES_H

#include <filesystem>
#include <optional>
#include <string>

#include "platform/kernel_services.h"
#include "platform/pauser.h"
#include "platform/string_table.h"
#include "platform/version_test.h"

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

// The texts of the executable's own string table resource.
class ResourceStringTable final : public StringTable {
 public:
  [[nodiscard]] std::u16string Load(int id) const override;
};

class Win32VersionTest final : public VersionTest {
 public:
  [[nodiscard]] bool IsAtLeast(int major, int minor, int service_pack_major) const override;
};

class Win32Pauser final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds duration) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_SERVICES_H
