#include "report/report_locale.h"

#include <array>
#include <sstream>
#include <stdexcept>

#include "base/wide_text.h"

namespace orx {
namespace {

template <typename Integer>
std::u16string Format(const std::locale& locale, Integer value) {
  std::wostringstream out;
  out.imbue(locale);
  out << value;
  const std::wstring formatted = out.str();
  std::u16string result;
  result.reserve(formatted.size());
  for (const wchar_t c : formatted) {
    AppendCodePoint(result, static_cast<char32_t>(c));
  }
  return result;
}

}  // namespace

ReportLocale::ReportLocale(const std::locale& locale)
    : locale_(locale),
      codecvt_(&std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(locale_)) {}

std::locale ReportLocale::UserDefault() {
  try {
    std::locale user("");
    // The plain C locale states no preference; on systems whose text is UTF-8 it should
    // not turn every accented name into question marks.
    if (user.name() != "C" && user.name() != "POSIX") {
      return user;
    }
  } catch (const std::runtime_error&) {
    // The environment names a locale this system lacks; fall back below.
  }
  try {
    return std::locale("C.UTF-8");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

void ReportLocale::EncodeCodePoint(char32_t code_point, std::string& out) const {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
    return;
  }
  if constexpr (sizeof(wchar_t) < 4) {
    if (code_point >= 0x10000) {
      out.push_back('?');  // a 16-bit wchar_t cannot carry it as one unit
      return;
    }
  }
  const auto wide = static_cast<wchar_t>(code_point);
  std::array<char, 16> bytes{};
  std::mbstate_t state{};
  const wchar_t* from_next = nullptr;
  char* to_next = nullptr;
  const auto outcome = codecvt_->out(state, &wide, &wide + 1, from_next, bytes.data(),
                                     bytes.data() + bytes.size(), to_next);
  if (outcome == std::codecvt_base::ok && from_next == &wide + 1) {
    out.append(bytes.data(), to_next);
  } else if (outcome == std::codecvt_base::noconv) {
    out.push_back(static_cast<char>(code_point));
  } else {
    out.push_back('?');
  }
}

std::string ReportLocale::Encode(std::u16string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t code_point = NextCodePoint(text, pos);
    if (IsSurrogate(code_point)) {
      out.push_back('?');  // half of a pair has no form in any code page
    } else {
      EncodeCodePoint(code_point, out);
    }
  }
  return out;
}

std::u16string ReportLocale::FormatSigned(std::int64_t value) const {
  return Format(locale_, static_cast<long long>(value));
}

std::u16string ReportLocale::FormatUnsigned(std::uint64_t value) const {
  return Format(locale_, static_cast<unsigned long long>(value));
}

}  // namespace orx
