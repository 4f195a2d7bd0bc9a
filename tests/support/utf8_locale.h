// A locale that writes UTF-8 on every system the tests run on.
#ifndef ORX_TESTS_SUPPORT_UTF8_LOCALE_H
#define ORX_TESTS_SUPPORT_UTF8_LOCALE_H

#include <codecvt>
#include <locale>
#include <stdexcept>

namespace orx::testing {

// "C.UTF-8" where the standard library has it. MinGW's library knows no locale but the
// classic one, so there the classic locale gets a UTF-8 converter instead.
inline std::locale Utf8Locale() {
  try {
    return std::locale("C.UTF-8");
  } catch (const std::runtime_error&) {
    return {std::locale::classic(), new std::codecvt_utf8<wchar_t>};
  }
}

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_UTF8_LOCALE_H
