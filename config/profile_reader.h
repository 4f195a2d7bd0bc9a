// Reads values from an INI-style profile file.
//
// Rules: a line "[name]" opens a section; "key = value" inside a section gives a value.
// Section and key names match without regard to (ASCII) case; only the first occurrence
// of a section, and of a key inside it, counts. Values are trimmed of blanks, lose one
// enclosing pair of double or single quotes, end at their first NUL character, and are
// cut after 255 UTF-16 units. Lines
// whose first non-blank character is ';' or '#' are comments; any other line without
// '=' is ignored, as is everything before the first section.
//
// Encodings: UTF-16LE or UTF-16BE with a byte-order mark, UTF-8 with a byte-order mark,
// and without a mark each line is read as UTF-8 when it is valid UTF-8 and as Windows
// code page 1252 otherwise (so an old 8-bit file and a UTF-8 file both read as written).
// Malformed sequences become U+FFFD; an unpaired UTF-16 surrogate is kept as it is.
#ifndef ORX_CONFIG_PROFILE_READER_H
#define ORX_CONFIG_PROFILE_READER_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orx {

inline constexpr std::size_t kProfileValueMaxLength = 255;
// Larger files are read up to this many bytes; nothing beyond it is a requirement file.
inline constexpr std::size_t kProfileFileMaxBytes = std::size_t{256} * 1024U * 1024U;

struct ProfileLookup {
  std::u16string_view section;
  std::u16string_view key;
};

// What the rules above quietly ignore or drop, found in the same reading that gives the
// values, so that a report of them can never disagree with what was read.
enum class ProfileFindingKind : unsigned char {
  kHeaderWithoutBracket,  // "[RAM": not a header, the line is ignored
  kRepeatedSection,       // a section opened again: its keys there are ignored
  kUnknownSection,        // a section no lookup asks for: its keys are ignored
  kOutsideSection,        // a line before the first section: ignored
  kNotAKeyLine,           // a line in a section without '=': ignored
  kUnknownKey,            // a key no lookup of its section asks for
  kRepeatedKey,           // the key again in its section: the first value counts
  kValueCut,              // a value beyond kProfileValueMaxLength, cut there
  kMissingSection,        // a section a lookup asks for never opens
};

struct ProfileFinding {
  ProfileFindingKind kind = ProfileFindingKind::kNotAKeyLine;
  // 1 for the first line of the file; 0 for a finding that belongs to no line.
  std::size_t line = 0;
  std::u16string section;
  std::u16string key;
  // kValueCut: the value's whole length; kHeaderWithoutBracket, kOutsideSection and
  // kNotAKeyLine: the line itself.
  std::size_t length = 0;
  std::u16string text;
};

struct ProfileReading {
  // One value per lookup, in the same order; empty text for anything absent.
  std::vector<std::u16string> values;
  // The line each value was read from; 0 for an absent one.
  std::vector<std::size_t> lines;
  std::vector<ProfileFinding> findings;
};

[[nodiscard]] ProfileReading ReadProfile(std::string_view file_bytes,
                                         std::span<const ProfileLookup> lookups);

// One value per lookup, in the same order; empty text for anything absent.
[[nodiscard]] std::vector<std::u16string> ReadProfileValues(std::string_view file_bytes,
                                                            std::span<const ProfileLookup> lookups);

// True when a header line of the file opens one of `sections` (names compared as above).
[[nodiscard]] bool ProfileOpensAnySection(std::string_view file_bytes,
                                          std::span<const std::u16string_view> sections);

// The file's bytes (at most kProfileFileMaxBytes), or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadProfileFile(const std::filesystem::path& path);
// The system's reason why the file at `path` cannot be opened for reading.
[[nodiscard]] std::string WhyFileCannotBeRead(const std::filesystem::path& path);

}  // namespace orx

#endif  // ORX_CONFIG_PROFILE_READER_H
