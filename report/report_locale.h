// How the report turns wide text and numbers into bytes: the user's locale decides the
// 8-bit code page and the digit grouping of numbers written straight into the report.
#ifndef ORX_REPORT_REPORT_LOCALE_H
#define ORX_REPORT_REPORT_LOCALE_H

#include <cstdint>
#include <locale>
#include <string>

namespace orx {

class ReportLocale {
 public:
  explicit ReportLocale(const std::locale& locale);

  // The user's default locale from the environment. When the environment names a
  // locale the system does not have, or only the plain C locale, the UTF-8 variant of
  // the C locale stands in, and the classic locale when even that is missing.
  [[nodiscard]] static std::locale UserDefault();

  // Text in the locale's code page. A character the code page cannot hold becomes "?",
  // so that one unusual name never cuts the rest of the report off.
  [[nodiscard]] std::string Encode(std::u16string_view text) const;
  // The number as the locale writes it (grouping and separator included).
  [[nodiscard]] std::u16string FormatSigned(std::int64_t value) const;
  [[nodiscard]] std::u16string FormatUnsigned(std::uint64_t value) const;

 private:
  void EncodeCodePoint(char32_t code_point, std::string& out) const;

  std::locale locale_;
  const std::codecvt<wchar_t, char, std::mbstate_t>* codecvt_;
};

}  // namespace orx

#endif  // ORX_REPORT_REPORT_LOCALE_H
