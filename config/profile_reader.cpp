#include "config/profile_reader.h"

#include <fstream>

#include "base/ascii_case.h"
#include "config/profile_text.h"

namespace orx {
namespace {

constexpr std::u16string_view kBlanks = u" \t\v\f\r\n";

std::u16string_view Trim(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::u16string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::u16string_view Unquote(std::u16string_view value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == u'"' || value.front() == u'\'')) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The Windows reader hands values over as C strings, so a NUL ends the value there; the
// same file must give the same requirements on every platform.
std::u16string_view UpToFirstNul(std::u16string_view value) {
  return value.substr(0, value.find(u'\0'));
}

// The section name of a header line ("[name]", already trimmed), or nothing for any other
// line.
std::optional<std::u16string_view> SectionHeaderName(std::u16string_view line) {
  if (line.empty() || line.front() != u'[') {
    return std::nullopt;
  }
  const std::size_t close = line.find(u']');
  if (close == std::u16string_view::npos) {
    return std::nullopt;
  }
  return Trim(line.substr(1, close - 1));
}

}  // namespace

bool ProfileOpensAnySection(std::string_view file_bytes,
                            std::span<const std::u16string_view> sections) {
  bool opened = false;
  ForEachProfileLine(file_bytes, [&](std::u16string_view raw_line) {
    if (const auto name = SectionHeaderName(Trim(raw_line))) {
      for (const std::u16string_view section : sections) {
        opened = opened || SameIgnoringAsciiCase(section, *name);
      }
    }
    return !opened;
  });
  return opened;
}

std::vector<std::u16string> ReadProfileValues(std::string_view file_bytes,
                                              std::span<const ProfileLookup> lookups) {
  std::vector<std::u16string> values(lookups.size());
  std::vector<bool> found(lookups.size(), false);
  // Sections already opened once: a repeated header does not reopen them.
  std::vector<std::u16string> seen_sections;
  std::u16string current_section;
  bool in_wanted_section = false;
  std::size_t remaining = lookups.size();

  ForEachProfileLine(file_bytes, [&](std::u16string_view raw_line) {
    const std::u16string_view line = Trim(raw_line);
    if (line.empty() || line.front() == u';' || line.front() == u'#') {
      return true;
    }
    if (line.front() == u'[') {
      const std::optional<std::u16string_view> header = SectionHeaderName(line);
      if (!header) {
        return true;
      }
      const std::u16string_view name = *header;
      in_wanted_section = false;
      bool seen = false;
      for (const std::u16string& earlier : seen_sections) {
        seen = seen || SameIgnoringAsciiCase(earlier, name);
      }
      if (seen) {
        return true;
      }
      for (const ProfileLookup& lookup : lookups) {
        if (SameIgnoringAsciiCase(lookup.section, name)) {
          in_wanted_section = true;
          current_section = name;
          seen_sections.emplace_back(name);
          break;
        }
      }
      return true;
    }
    if (!in_wanted_section) {
      return true;
    }
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) {
      return true;
    }
    const std::u16string_view key = Trim(line.substr(0, equals));
    for (std::size_t i = 0; i < lookups.size(); ++i) {
      if (!found[i] && SameIgnoringAsciiCase(lookups[i].section, current_section) &&
          SameIgnoringAsciiCase(lookups[i].key, key)) {
        const std::u16string_view value = UpToFirstNul(Unquote(Trim(line.substr(equals + 1))));
        values[i] = std::u16string(value.substr(0, kProfileValueMaxLength));
        found[i] = true;
        --remaining;
      }
    }
    return remaining > 0;
  });
  return values;
}

std::optional<std::string> ReadProfileFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    return std::nullopt;
  }
  std::string bytes;
  constexpr std::size_t kChunk = 1U << 20U;
  while (bytes.size() < kProfileFileMaxBytes) {
    const std::size_t old_size = bytes.size();
    const std::size_t want = std::min(kChunk, kProfileFileMaxBytes - old_size);
    bytes.resize(old_size + want);
    in.read(bytes.data() + old_size, static_cast<std::streamsize>(want));
    bytes.resize(old_size + static_cast<std::size_t>(in.gcount()));
    if (!in) {
      break;
    }
  }
  if (in.bad()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace orx
