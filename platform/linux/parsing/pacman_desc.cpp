/*
 * Reads a package's desc text as a small state machine: a %FIELD% header arms `field`, and the
 * line after it is stored as the value and disarms it again.
 */
#include "platform/linux/parsing/pacman_desc.h"

#include <string>

#include "platform/linux/parsing/system_text.h"

namespace orx::linux_impl {

std::optional<PackageRecord> ParsePacmanDesc(std::string_view text) {
  std::optional<std::string> name;
  PackageRecord package;
  std::string_view field;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    // More than two characters, so a bare "%%" does not count as a header.
    if (line.size() > 2 && line.front() == '%' && line.back() == '%') {
      field = line;
      return;
    }
    // A blank line directly after a header disarms it, so text further down is not taken for its
    // value.
    if (line.empty() || field.empty()) {
      field = {};
      return;
    }
    if (field == "%NAME%") {
      name = line;
    } else if (field == "%VERSION%") {
      package.version = line;
    } else if (field == "%PACKAGER%") {
      package.publisher = line;
    } else if (field == "%REASON%") {
      package.on_purpose = line != "1";
    }
    field = {};  // only the first line of each field
  });
  if (!name || name->empty()) {
    return std::nullopt;
  }
  package.id = *name;
  package.name = std::move(name);
  return package;
}

}  // namespace orx::linux_impl
