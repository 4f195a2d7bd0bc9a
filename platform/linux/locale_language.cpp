/*
 * Finds the locale a Linux system is configured with and maps a locale name to a Windows language
 * code. SystemLocaleName reads configuration files below a given root, and its result can be
 * handed to LanguageCodeOfLocale, which splits the name and searches a fixed table. The two share
 * no state. A language the table lacks gives 0, which is also what the fallback name "C" leads to.
 */
#include "platform/linux/locale_language.h"

#include <array>
#include <optional>

#include "platform/linux/system_files.h"

namespace orx::linux_impl {
namespace {

// Matching is exact, so entries need a lower-case language and an upper-case territory, as locale
// names write them. The code must not be 0, since the lookup uses 0 for "nothing found".
struct LanguageEntry {
  std::string_view language;
  std::string_view territory;
  std::uint32_t code;
};

// The first entry of each language is its main territory. Codes are the Windows
// language identifiers (primary language and sublanguage) of the default sort order.
constexpr std::array kLanguages = {
    LanguageEntry{"en", "US", 1033},  LanguageEntry{"en", "GB", 2057},
    LanguageEntry{"en", "AU", 3081},  LanguageEntry{"en", "CA", 4105},
    LanguageEntry{"en", "NZ", 5129},  LanguageEntry{"en", "IE", 6153},
    LanguageEntry{"en", "ZA", 7177},  LanguageEntry{"en", "IN", 16393},
    LanguageEntry{"en", "SG", 18441}, LanguageEntry{"de", "DE", 1031},
    LanguageEntry{"de", "CH", 2055},  LanguageEntry{"de", "AT", 3079},
    LanguageEntry{"de", "LU", 4103},  LanguageEntry{"de", "LI", 5127},
    LanguageEntry{"fr", "FR", 1036},  LanguageEntry{"fr", "BE", 2060},
    LanguageEntry{"fr", "CA", 3084},  LanguageEntry{"fr", "CH", 4108},
    LanguageEntry{"fr", "LU", 5132},  LanguageEntry{"es", "ES", 3082},
    LanguageEntry{"es", "MX", 2058},  LanguageEntry{"es", "CO", 9226},
    LanguageEntry{"es", "AR", 11274}, LanguageEntry{"es", "CL", 13322},
    LanguageEntry{"es", "US", 21514}, LanguageEntry{"it", "IT", 1040},
    LanguageEntry{"it", "CH", 2064},  LanguageEntry{"pt", "BR", 1046},
    LanguageEntry{"pt", "PT", 2070},  LanguageEntry{"nl", "NL", 1043},
    LanguageEntry{"nl", "BE", 2067},  LanguageEntry{"ja", "JP", 1041},
    LanguageEntry{"ko", "KR", 1042},  LanguageEntry{"zh", "CN", 2052},
    LanguageEntry{"zh", "TW", 1028},  LanguageEntry{"zh", "HK", 3076},
    LanguageEntry{"zh", "SG", 4100},  LanguageEntry{"ru", "RU", 1049},
    LanguageEntry{"pl", "PL", 1045},  LanguageEntry{"cs", "CZ", 1029},
    LanguageEntry{"sk", "SK", 1051},  LanguageEntry{"hu", "HU", 1038},
    LanguageEntry{"ro", "RO", 1048},  LanguageEntry{"bg", "BG", 1026},
    LanguageEntry{"uk", "UA", 1058},  LanguageEntry{"hr", "HR", 1050},
    LanguageEntry{"sl", "SI", 1060},  LanguageEntry{"sv", "SE", 1053},
    LanguageEntry{"sv", "FI", 2077},  LanguageEntry{"da", "DK", 1030},
    LanguageEntry{"nb", "NO", 1044},  LanguageEntry{"nn", "NO", 2068},
    LanguageEntry{"fi", "FI", 1035},  LanguageEntry{"is", "IS", 1039},
    LanguageEntry{"et", "EE", 1061},  LanguageEntry{"lv", "LV", 1062},
    LanguageEntry{"lt", "LT", 1063},  LanguageEntry{"el", "GR", 1032},
    LanguageEntry{"tr", "TR", 1055},  LanguageEntry{"he", "IL", 1037},
    LanguageEntry{"ar", "SA", 1025},  LanguageEntry{"ar", "EG", 3073},
    LanguageEntry{"ar", "AE", 14337}, LanguageEntry{"th", "TH", 1054},
    LanguageEntry{"vi", "VN", 1066},  LanguageEntry{"id", "ID", 1057},
    LanguageEntry{"ms", "MY", 1086},  LanguageEntry{"hi", "IN", 1081},
    LanguageEntry{"ca", "ES", 1027},  LanguageEntry{"sr", "RS", 9242},
    LanguageEntry{"fa", "IR", 1065},
};

}  // namespace

// The first file that yields a value wins, so LC_ALL outranks LANG only within one file:
// LANG=de_DE.UTF-8 in /etc/locale.conf beats LC_ALL=fr_FR in /etc/default/locale.
std::string SystemLocaleName(const std::filesystem::path& root) {
  for (const char* file : {"/etc/locale.conf", "/etc/default/locale", "/etc/sysconfig/i18n"}) {
    const auto text = ReadFileText(Below(root, file));
    if (!text) {
      continue;
    }
    for (const char* key : {"LC_ALL", "LANG"}) {
      const auto value = AssignedValue(*text, key);
      // An empty assignment counts as unset: after "LC_ALL=" the search goes on to LANG, then to
      // the next file.
      if (value && !value->empty()) {
        return *value;
      }
    }
  }
  return "C";
}

// For "de_AT.UTF-8" the tag is "de_AT", which splits into "de" and "AT" and gives 3079. "de_XX" or
// plain "de" matches no territory and falls back to the first German entry, 1031.
std::uint32_t LanguageCodeOfLocale(std::string_view locale_name) {
  // language[_territory][.codeset][@modifier]
  const std::size_t end = locale_name.find_first_of(".@");
  // Without a codeset or modifier, end is npos and substr keeps the whole name.
  const std::string_view tag = locale_name.substr(0, end);
  const std::size_t underscore = tag.find('_');
  const std::string_view language = tag.substr(0, underscore);
  const std::string_view territory =
      underscore == std::string_view::npos ? std::string_view() : tag.substr(underscore + 1);
  std::uint32_t main_territory = 0;
  for (const LanguageEntry& entry : kLanguages) {
    if (entry.language != language) {
      continue;
    }
    if (entry.territory == territory) {
      return entry.code;
    }
    // Only the first entry of the language is remembered, so table order decides the fallback. The
    // loop still runs on, because the exact territory may come later, as es_US does after es_ES.
    if (main_territory == 0) {
      main_territory = entry.code;
    }
  }
  return main_territory;
}

}  // namespace orx::linux_impl
