/*
 * Reads INI text in one pass and answers a list of section and key lookups. ReadProfile walks the
 * lines with a small state: the current section, whether it is wanted, and whether a header has
 * been seen yet. The first section and the first key of a name win; repeats, cut values and
 * missing sections become findings. ReadProfileFile supplies the bytes, and WhyFileCannotBeRead
 * opens the file again to learn the reason when that failed.
 */
#include "config/profile_reader.h"

#include <cerrno>
#include <fstream>

#include "base/ascii_case.h"
#include "base/system_error_text.h"
#include "config/profile_text.h"

namespace orx {
namespace {

constexpr std::u16string_view kBlanks = u" \t\v\f\r\n";
// At most this many findings are kept, each text cut to this many characters: a file of
// garbage must not cost the scan more than the reading itself.
constexpr std::size_t kProfileFindingsMax = 100;
constexpr std::size_t kProfileFindingTextMax = 80;

std::u16string_view Trim(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone must leave here: substr with npos as its start would throw.
  if (first == std::u16string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::u16string_view Unquote(std::u16string_view value) {
  // Needs two characters, so a lone quote is not taken for its own pair. One matching pair goes:
  // 'a' gives a, while "a' stays as it is.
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
  // Text after the bracket is ignored: "[ OS ] x" names OS. "[]" gives an empty name, which is not
  // the same as no header.
  return Trim(line.substr(1, close - 1));
}

}  // namespace

// A header alone is enough; no key has to follow. The callback answers false once a section
// matched, and the opened flag stays true from then on.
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

ProfileReading ReadProfile(std::string_view file_bytes, std::span<const ProfileLookup> lookups) {
  ProfileReading reading;
  reading.values.resize(lookups.size());
  reading.lines.resize(lookups.size(), 0);
  std::vector<bool> found(lookups.size(), false);
  // Sections already opened once: a repeated header does not reopen them.
  std::vector<std::u16string> seen_sections;
  std::u16string current_section;
  bool in_wanted_section = false;
  bool after_first_header = false;
  std::size_t line_number = 0;
  // line_number is captured by reference, so a finding carries the line being read when it is
  // noted. After 100 findings the rest are dropped without a mark.
  const auto note = [&](ProfileFindingKind kind, std::u16string_view section,
                        std::u16string_view key, std::size_t length, std::u16string_view text) {
    if (reading.findings.size() < kProfileFindingsMax) {
      reading.findings.push_back({kind, line_number,
                                  std::u16string(section.substr(0, kProfileFindingTextMax)),
                                  std::u16string(key.substr(0, kProfileFindingTextMax)), length,
                                  std::u16string(text.substr(0, kProfileFindingTextMax))});
    }
  };
  const auto is_wanted_section = [&](std::u16string_view name) {
    for (const ProfileLookup& lookup : lookups) {
      if (SameIgnoringAsciiCase(lookup.section, name)) {
        return true;
      }
    }
    return false;
  };

  ForEachProfileLine(file_bytes, [&](std::u16string_view raw_line) {
    ++line_number;
    const std::u16string_view line = Trim(raw_line);
    // Only a leading ; or # makes a comment; in "a=b;c" the value is "b;c".
    if (line.empty() || line.front() == u';' || line.front() == u'#') {
      return true;
    }
    if (line.front() == u'[') {
      const std::optional<std::u16string_view> header = SectionHeaderName(line);
      if (!header) {
        // A header that never closes changes no state, so the lines after it still belong to the
        // section before.
        note(ProfileFindingKind::kHeaderWithoutBracket, {}, {}, 0, line);
        return true;
      }
      const std::u16string_view name = *header;
      after_first_header = true;
      // Cleared before the tests below, so that a repeated or unknown header ends the section
      // before it and its keys are not credited there.
      in_wanted_section = false;
      bool seen = false;
      for (const std::u16string& earlier : seen_sections) {
        seen = seen || SameIgnoringAsciiCase(earlier, name);
      }
      if (seen) {
        note(ProfileFindingKind::kRepeatedSection, name, {}, 0, {});
        return true;
      }
      seen_sections.emplace_back(name);
      if (!is_wanted_section(name)) {
        note(ProfileFindingKind::kUnknownSection, name, {}, 0, {});
        return true;
      }
      in_wanted_section = true;
      current_section = name;
      return true;
    }
    // The first equals sign divides the line: "KbException=a=b" gives the value "a=b".
    const std::size_t equals = line.find(u'=');
    if (!after_first_header) {
      note(ProfileFindingKind::kOutsideSection, {},
           equals == std::u16string_view::npos ? std::u16string_view()
                                               : Trim(line.substr(0, equals)),
           0, line);
      return true;
    }
    if (!in_wanted_section) {
      return true;  // named once, at its section's header
    }
    if (equals == std::u16string_view::npos) {
      note(ProfileFindingKind::kNotAKeyLine, current_section, {}, 0, line);
      return true;
    }
    const std::u16string_view key = Trim(line.substr(0, equals));
    bool known = false;
    // Goes through all lookups without stopping, since two of them may ask for the same key and
    // each gets the value.
    for (std::size_t i = 0; i < lookups.size(); ++i) {
      if (!SameIgnoringAsciiCase(lookups[i].section, current_section) ||
          !SameIgnoringAsciiCase(lookups[i].key, key)) {
        continue;
      }
      known = true;
      // found, not an empty value, marks a key as read: after "MinSize=" a later "MinSize=50" is
      // noted and the value stays empty.
      if (found[i]) {
        note(ProfileFindingKind::kRepeatedKey, current_section, lookups[i].key, 0, {});
        continue;
      }
      // Trimming comes before unquoting, so blanks inside the quotes survive: the value of key=" a
      // " keeps both of its spaces.
      const std::u16string_view value = UpToFirstNul(Unquote(Trim(line.substr(equals + 1))));
      if (value.size() > kProfileValueMaxLength) {
        note(ProfileFindingKind::kValueCut, current_section, lookups[i].key, value.size(), {});
      }
      reading.values[i] = std::u16string(value.substr(0, kProfileValueMaxLength));
      reading.lines[i] = line_number;
      found[i] = true;
    }
    if (!known) {
      note(ProfileFindingKind::kUnknownKey, current_section, key, 0, {});
    }
    return true;
  });

  // note reads this variable, and a missing section has no line, so its finding gets 0.
  line_number = 0;
  std::vector<std::u16string_view> missing;
  for (const ProfileLookup& lookup : lookups) {
    bool opened = false;
    for (const std::u16string& seen : seen_sections) {
      opened = opened || SameIgnoringAsciiCase(seen, lookup.section);
    }
    // Without this test the five OS entries of kConfigKeys would report a missing [OS] five times.
    bool named = false;
    for (const std::u16string_view earlier : missing) {
      named = named || SameIgnoringAsciiCase(earlier, lookup.section);
    }
    if (!opened && !named) {
      missing.push_back(lookup.section);
      note(ProfileFindingKind::kMissingSection, lookup.section, {}, 0, {});
    }
  }
  return reading;
}

std::vector<std::u16string> ReadProfileValues(std::string_view file_bytes,
                                              std::span<const ProfileLookup> lookups) {
  return ReadProfile(file_bytes, lookups).values;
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
    // A read may deliver less than asked: for a file of 300 bytes the string grows by want and is
    // cut back to 300.
    bytes.resize(old_size + static_cast<std::size_t>(in.gcount()));
    if (!in) {
      break;
    }
  }
  // Reaching the end of the file also stops the loop but leaves bad() false, so a short file is
  // kept and a read error gives nothing.
  if (in.bad()) {
    return std::nullopt;
  }
  return bytes;
}

std::string WhyFileCannotBeRead(const std::filesystem::path& path) {
  // Cleared first because errno keeps an earlier failure's number when nothing fails here.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  int error = errno;
  if (in.is_open()) {
    // Opening succeeds where reading fails (a folder opens on Linux and says "Is a
    // directory" at the first read): the read's own reason is the one to name.
    errno = 0;
    char byte = 0;
    in.read(&byte, 1);
    error = errno;
  }
  if (std::string reason = SystemErrorText(error); !reason.empty()) {
    return reason;
  }
  // Used when the system has no words for the error; it tells a failed open from a failed read, so
  // the answer is never empty.
  return in.is_open() ? "it cannot be read" : "it cannot be opened";
}

}  // namespace orx
