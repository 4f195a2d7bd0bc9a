// The Linux implementations of the platform services.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_SERVICES_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_SERVICES_H

#include <filesystem>
#include <optional>
#include <string>

#include "platform/kernel_services.h"
#include "platform/pauser.h"
#include "platform/string_table.h"
#include "platform/version_test.h"

namespace orx {

class LinuxKernelServices final : public KernelServices {
 public:
  [[nodiscard]] std::optional<std::filesystem::path> ExecutablePath() const override;
  [[nodiscard]] std::optional<std::u16string> ComputerName() const override;
  // Found once per process (see platform/linux/readers/installed_files.h).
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

// The texts of the resource script, compiled in.
class BuiltInStringTable final : public StringTable {
 public:
  [[nodiscard]] std::u16string Load(int id) const override;
};

class SleepingPauser final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds duration) override;
};

// A Linux system counts as "version 6.0 or later" when its kernel has the interfaces
// the Linux readers rely on (3.0 and later), which every supported distribution has.
class LinuxVersionTest final : public VersionTest {
 public:
  [[nodiscard]] bool IsAtLeast(int major, int minor, int service_pack_major) const override;
  // The kernel release as "major.minor..." text, split out for testing.
  [[nodiscard]] static bool KernelIsModernEnough(std::string_view release);
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_SERVICES_H
