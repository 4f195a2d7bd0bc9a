// A Linux system counts as "version 6.0 or later" when its kernel has the interfaces
// the Linux readers rely on (3.0 and later), which every supported distribution has.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_OS_VERSION_QUERY_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_OS_VERSION_QUERY_H

#include <string_view>

#include "platform/os_version_query.h"

namespace orx {

class LinuxOsVersionQuery final : public OsVersionQuery {
 public:
  [[nodiscard]] bool IsAtLeast(int major, int minor, int service_pack_major) const override;
  // The kernel release as "major.minor..." text, split out for testing.
  [[nodiscard]] static bool KernelIsModernEnough(std::string_view release);
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_OS_VERSION_QUERY_H
