// Asks whether the running operating system is at least a given version.
#ifndef ORX_PLATFORM_OS_VERSION_QUERY_H
#define ORX_PLATFORM_OS_VERSION_QUERY_H

namespace orx {

class OsVersionQuery {
 public:
  virtual ~OsVersionQuery() = default;
  // Major, minor and service-pack major version, each compared as "at least".
  [[nodiscard]] virtual bool IsAtLeast(int major, int minor, int service_pack_major) const = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_OS_VERSION_QUERY_H
