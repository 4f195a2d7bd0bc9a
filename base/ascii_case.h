// Case folding of the ASCII letters only. Names the program compares (profile sections
// and keys, management classes and properties, HTTP header names) ignore case the way
// the systems that define them do: A-Z and a-z, nothing else, whatever the locale.
#ifndef ORX_BASE_ASCII_CASE_H
#define ORX_BASE_ASCII_CASE_H

#include <algorithm>
#include <string_view>

namespace orx {

inline constexpr int kAsciiCaseDistance = 'a' - 'A';

template <typename Char>
[[nodiscard]] constexpr Char AsciiLower(Char c) {
  return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c + kAsciiCaseDistance) : c;
}

template <typename Char>
[[nodiscard]] constexpr Char AsciiUpper(Char c) {
  return (c >= Char('a') && c <= Char('z')) ? static_cast<Char>(c - kAsciiCaseDistance) : c;
}

namespace ascii_case_detail {

template <typename Char>
constexpr bool Same(std::basic_string_view<Char> left, std::basic_string_view<Char> right) {
  return left.size() == right.size() &&
         std::equal(left.begin(), left.end(), right.begin(),
                    [](Char a, Char b) { return AsciiLower(a) == AsciiLower(b); });
}

}  // namespace ascii_case_detail

[[nodiscard]] constexpr bool SameIgnoringAsciiCase(std::string_view left, std::string_view right) {
  return ascii_case_detail::Same(left, right);
}
[[nodiscard]] constexpr bool SameIgnoringAsciiCase(std::u16string_view left,
                                                   std::u16string_view right) {
  return ascii_case_detail::Same(left, right);
}
[[nodiscard]] constexpr bool SameIgnoringAsciiCase(std::wstring_view left,
                                                   std::wstring_view right) {
  return ascii_case_detail::Same(left, right);
}

[[nodiscard]] constexpr bool StartsWithIgnoringAsciiCase(std::string_view text,
                                                         std::string_view prefix) {
  return text.size() >= prefix.size() &&
         ascii_case_detail::Same(text.substr(0, prefix.size()), prefix);
}

}  // namespace orx

#endif  // ORX_BASE_ASCII_CASE_H
