#include "report/report_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orx {
namespace {

std::locale UserDefaultWith(const char* lc_all) {
  const char* saved = std::getenv("LC_ALL");
  const std::string previous = saved != nullptr ? saved : "";
  setenv("LC_ALL", lc_all, 1);
  std::locale chosen = ReportLocale::UserDefault();
  if (saved != nullptr) {
    setenv("LC_ALL", previous.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return chosen;
}

TEST(ReportLocale, UnknownOrPlainCLocaleFallsBackToUtf8) {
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
