// Text at the Windows API boundary: the core speaks UTF-16 as char16_t, the API as
// wchar_t (also 16 bits with this compiler); the units are copied one to one.
#ifndef ORX_PLATFORM_WIN32_WIDE_STRING_H
#define ORX_PLATFORM_WIN32_WIDE_STRING_H

#include <string>
#include <string_view>

namespace orx {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

[[nodiscard]] inline std::wstring ToWide(std::u16string_view text) {
  return {text.begin(), text.end()};
}

[[nodiscard]] inline std::u16string FromWide(std::wstring_view text) {
  return {text.begin(), text.end()};
}

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIDE_STRING_H
