#include "platform/linux/services/linux_os_version_query.h"

#include <sys/utsname.h>

#include <cstdint>
#include <optional>

#include "base/decimal_text.h"

namespace orx {

bool LinuxOsVersionQuery::KernelIsModernEnough(std::string_view release) {
  const std::optional<std::uint64_t> major =
      WholeUnsignedDecimal(release.substr(0, release.find_first_not_of("0123456789")));
  return major && *major >= 3;
}

bool LinuxOsVersionQuery::IsAtLeast(int major, int minor, int service_pack_major) const {
  utsname names{};
  if (uname(&names) != 0) {
    return true;  // a system that cannot name its kernel is not refused for it
  }
  // A modern kernel stands for the newest Windows generation the checks know (10.0).
  const bool modern = KernelIsModernEnough(names.release);
  const int equivalent_major = modern ? 10 : 5;
  if (equivalent_major != major) {
    return equivalent_major > major;
  }
  return minor <= 0 && service_pack_major <= 0;
}

}  // namespace orx
