#include "report/report_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orx {
namespace {

// Sets LC_ALL, or removes it for nullptr, where the C library looks for it.
void SetLcAll(const char* value) {
#ifdef _WIN32
  (void)_putenv_s("LC_ALL", value != nullptr ? value : "");  // empty removes it
#else
  (void)(value != nullptr ? setenv("LC_ALL", value, 1) : unsetenv("LC_ALL"));
#endif
}

std::locale UserDefaultWith(const char* lc_all) {
  const char* saved = std::getenv("LC_ALL");
  const std::string previous = saved != nullptr ? saved : "";
  SetLcAll(lc_all);
  std::locale chosen = ReportLocale::UserDefault();
  SetLcAll(saved != nullptr ? previous.c_str() : nullptr);
  return chosen;
}

TEST(ReportLocale, UnknownOrPlainCLocaleFallsBackToUtf8) {
#ifdef _WIN32
  GTEST_SKIP() << "MinGW's standard library has no UTF-8 locale to fall back to";
#endif
  // The stand-in still writes UTF-8, so nothing is lost to question marks.
  for (const char* name : {"xx_NOWHERE.UTF-8", "C", "POSIX"}) {
    EXPECT_EQ(ReportLocale(UserDefaultWith(name)).Encode(u"\u00FC"), "\xC3\xBC") << name;
  }
}

TEST(ReportLocale, FormatsWithoutGroupingInTheClassicLocale) {
  const ReportLocale classic(std::locale::classic());
  EXPECT_EQ(classic.FormatSigned(-9223372036854775807LL - 1), u"-9223372036854775808");
  EXPECT_EQ(classic.FormatUnsigned(18446744073709551615ULL), u"18446744073709551615");
}

}  // namespace
}  // namespace orx
