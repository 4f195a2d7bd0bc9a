// The small services of the Linux program: the compiled-in string table, the pause and
// the system version test.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_SMALL_SERVICES_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_SMALL_SERVICES_H

#include <chrono>
#include <string>
#include <string_view>

#include "platform/pauser.h"
#include "platform/string_table.h"
#include "platform/version_test.h"

namespace orx {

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

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_SMALL_SERVICES_H
