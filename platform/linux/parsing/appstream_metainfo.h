// The AppStream file (metainfo, or its older name appdata) that describes an application.
#ifndef ORX_PLATFORM_LINUX_PARSING_APPSTREAM_METAINFO_H
#define ORX_PLATFORM_LINUX_PARSING_APPSTREAM_METAINFO_H

#include <optional>
#include <string>
#include <string_view>

namespace orx::linux_impl {

struct AppStreamInfo {
  std::optional<std::string> name;       // the first <name> without a language
  std::optional<std::string> version;    // of the first <release>, the newest
  std::optional<std::string> developer;  // <developer_name>, else <developer><name>

  bool operator==(const AppStreamInfo&) const = default;
};

// Reads only the few elements above, with the five predefined XML entities; anything it
// cannot follow leaves the field empty.
[[nodiscard]] AppStreamInfo ParseAppStreamMetainfo(std::string_view xml);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_APPSTREAM_METAINFO_H
