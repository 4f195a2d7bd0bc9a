// The meta/snap.yaml of an installed snap.
#ifndef ORX_PLATFORM_LINUX_PARSING_SNAP_YAML_H
#define ORX_PLATFORM_LINUX_PARSING_SNAP_YAML_H

#include <optional>
#include <string>
#include <string_view>

namespace orx::linux_impl {

struct SnapInfo {
  std::optional<std::string> name;
  std::optional<std::string> version;
  std::string type = "app";  // also base, kernel, gadget, snapd

  bool operator==(const SnapInfo&) const = default;
};

// The top-level keys name, version and type, one level of quotes removed; indented
// keys (the apps section's) are not the snap's.
[[nodiscard]] SnapInfo ParseSnapYaml(std::string_view text);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_SNAP_YAML_H
