// A locale that writes UTF-8 on every system the tests run on.
#ifndef ORX_TESTS_SUPPORT_UTF8_LOCALE_H
#define ORX_TESTS_SUPPORT_UTF8_LOCALE_H

#include <codecvt>
#include <locale>
#include <stdexcept>
#include <string>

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

// The UTF-8 locale with English-style digit grouping ("1,234"), without relying on which
// locales the machine has generated.
class CommaGrouping final : public std::numpunct<wchar_t> {
 protected:
  wchar_t do_thousands_sep() const override { return L','; }
  std::string do_grouping() const override { return "\3"; }
};

inline std::locale GroupingLocale() { return {Utf8Locale(), new CommaGrouping}; }

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_UTF8_LOCALE_H
