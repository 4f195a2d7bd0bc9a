/*
 * Parses mount table text into MountEntry records, in line order. Each line is cut at blanks, the
 * lone "-" locates the fields behind the variable part, and octal escapes are undone last, field
 * by field.
 */
#include "platform/linux/parsing/mount_info.h"

#include <algorithm>
#include <cstddef>

#include "platform/linux/parsing/system_text.h"

namespace orx::linux_impl {
namespace {

// Runs of blanks count as one separator, so no empty field appears and an empty line gives an
// empty list.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') {
      ++i;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') {
      ++i;
    }
    if (i > start) {
      fields.push_back(line.substr(start, i - start));
    }
  }
  return fields;
}

}  // namespace

std::string DecodeMountEscapes(std::string_view field) {
  std::string decoded;
  decoded.reserve(field.size());
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The bound lets an escape end exactly at the field's end: in a four-character field, i = 0
    // gives 3 < 4.
    if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      // Three octal digits reach 511, so the mask keeps the value within one byte.
      decoded.push_back(static_cast<char>(value & 0xFF));
      i += 3;
    } else {
      decoded.push_back(field[i]);
    }
  }
  return decoded;
}

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    const std::vector<std::string_view> fields = SplitBlanks(line);
    // id, parent, major:minor, root, mount point, options, optional fields..., "-",
    // file system, source, super options
    const auto separator = std::find(fields.begin(), fields.end(), std::string_view("-"));
    // Without optional fields the "-" sits at index 6, with two of them at index 8. Requiring
    // three fields from the "-" onwards keeps separator[1] and separator[2] in range.
    if (fields.size() < 6 || separator == fields.end() || separator - fields.begin() < 6 ||
        fields.end() - separator < 3) {
      return;
    }
    MountEntry entry;
    entry.device_number = std::string(fields[2]);
    entry.root = DecodeMountEscapes(fields[3]);
    entry.mount_point = DecodeMountEscapes(fields[4]);
    entry.file_system = DecodeMountEscapes(separator[1]);
    entry.source = DecodeMountEscapes(separator[2]);
    entries.push_back(std::move(entry));
  });
  return entries;
}

}  // namespace orx::linux_impl
