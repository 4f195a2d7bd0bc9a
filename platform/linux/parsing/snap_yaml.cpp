/*
 * Picks three top-level keys out of a snap's YAML line by line, without a full YAML parser; a
 * repeated key's last value wins.
 */
#include "platform/linux/parsing/snap_yaml.h"

#include "platform/linux/parsing/system_text.h"

namespace orx::linux_impl {

SnapInfo ParseSnapYaml(std::string_view text) {
  SnapInfo snap;
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line.front() == ' ' || line.front() == '#') {
      return;  // only the top-level keys
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return;
    }
    // The split is at the first colon, so "version: 1:2.0" keeps "1:2.0" as its value.
    std::string_view value = Trim(line.substr(colon + 1));
    // The size check keeps a lone quote from counting as both opening and closing mark.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    const std::string_view key = line.substr(0, colon);
    if (key == "name") {
      snap.name = value;
    } else if (key == "version") {
      snap.version = value;
    } else if (key == "type") {
      snap.type = value;
    }
  });
  return snap;
}

}  // namespace orx::linux_impl
