// Whether the running Windows is at least a given version, as the system itself compares.
#ifndef ORX_PLATFORM_WIN32_WIN32_OS_VERSION_QUERY_H
#define ORX_PLATFORM_WIN32_WIN32_OS_VERSION_QUERY_H

#include "platform/os_version_query.h"

namespace orx {

class Win32OsVersionQuery final : public OsVersionQuery {
 public:
  [[nodiscard]] bool IsAtLeast(int major, int minor, int service_pack_major) const override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_OS_VERSION_QUERY_H
