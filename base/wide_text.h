// Conversions between the program's wide text (UTF-16 code units) and UTF-8, and the
// "occurs in" test that every list key of the configuration is matched with.
#ifndef ORX_BASE_WIDE_TEXT_H
#define ORX_BASE_WIDE_TEXT_H

#include <string>
#include <string_view>

namespace orx {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

// Malformed input never fails: each bad unit becomes U+FFFD.
[[nodiscard]] std::u16string Utf8ToWide(std::string_view utf8);
[[nodiscard]] std::string WideToUtf8(std::u16string_view wide);
[[nodiscard]] bool IsValidUtf8(std::string_view bytes);
// One code point (at most U+10FFFF), as a surrogate pair beyond the basic plane.
void AppendCodePoint(std::u16string& out, char32_t code_point);
// The code point that starts at `pos`, joining a surrogate pair, and moves `pos` past it.
// Half of a pair comes back as itself, for the caller to replace as its output needs.
[[nodiscard]] char32_t NextCodePoint(std::u16string_view text, std::size_t& pos);
inline constexpr char32_t kHighSurrogateFirst = 0xD800;
inline constexpr char32_t kLowSurrogateLast = 0xDFFF;
[[nodiscard]] constexpr bool IsSurrogate(char32_t unit) {
  return unit >= kHighSurrogateFirst && unit <= kLowSurrogateLast;
}

// True when `needle` is a contiguous run of the same code units somewhere in `haystack`
// (case-sensitive, nothing trimmed). Empty text occurs everywhere.
[[nodiscard]] inline bool OccursIn(std::u16string_view needle, std::u16string_view haystack) {
  return haystack.find(needle) != std::u16string_view::npos;
}

}  // namespace orx

#endif  // ORX_BASE_WIDE_TEXT_H
