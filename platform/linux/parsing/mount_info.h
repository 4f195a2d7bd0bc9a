// The lines of /proc/self/mountinfo: which device is mounted where, with what file system.
#ifndef ORX_PLATFORM_LINUX_PARSING_MOUNT_INFO_H
#define ORX_PLATFORM_LINUX_PARSING_MOUNT_INFO_H

#include <string>
#include <string_view>
#include <vector>

namespace orx::linux_impl {

struct MountEntry {
  std::string device_number;  // "major:minor" as the kernel reports it
  std::string root;           // the mounted folder inside the file system
  std::string mount_point;
  std::string file_system;
  std::string source;
};

// Lines that do not have the documented shape are passed over.
[[nodiscard]] std::vector<MountEntry> ParseMountInfo(std::string_view text);
// Undoes the kernel's octal escapes (\040 for a blank, \011, \012, \134).
[[nodiscard]] std::string DecodeMountEscapes(std::string_view field);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_MOUNT_INFO_H
