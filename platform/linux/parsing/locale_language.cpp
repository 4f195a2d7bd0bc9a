#include "platform/linux/parsing/locale_language.h"

#include <unicode/uloc.h>

#include <string>

namespace orx::linux_impl {
namespace {

// ICU's own capacity for a canonical locale ID, terminating zero included.
constexpr int kLocaleIdCapacity = ULOC_FULLNAME_CAPACITY;

// The glibc modifiers that choose a script, as ICU's script subtags.
std::string_view ScriptOfModifier(std::string_view modifier) {
  if (modifier == "latin") {
    return "Latn";
  }
  if (modifier == "cyrillic") {
    return "Cyrl";
  }
  return {};
}

std::string JoinTag(std::string_view language, std::string_view script,
                    std::string_view territory) {
  std::string tag(language);
  for (const std::string_view part : {script, territory}) {
    if (!part.empty()) {
      tag.push_back('_');
      tag.append(part);
    }
  }
  return tag;
}

// ICU knows a code for a language alone (German: 7) that names no territory; Windows
// never reports such a neutral code as the system's language, so it does not count.
std::uint32_t TerritoryCode(const std::string& tag, std::uint32_t neutral) {
  const std::uint32_t code = uloc_getLCID(tag.c_str());
  return code == neutral ? 0 : code;
}

// The language's most likely territory (and script) as ICU's likely-subtags data says:
// de gives de_DE, sr gives sr_Cyrl_RS.
std::uint32_t MainTerritoryCode(const std::string& language, std::uint32_t neutral) {
  UErrorCode status = U_ZERO_ERROR;
  char likely[kLocaleIdCapacity] = {};
  uloc_addLikelySubtags(language.c_str(), likely, kLocaleIdCapacity, &status);
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) {
    return 0;
  }
  char script[kLocaleIdCapacity] = {};
  char territory[kLocaleIdCapacity] = {};
  uloc_getScript(likely, script, kLocaleIdCapacity, &status);
  uloc_getCountry(likely, territory, kLocaleIdCapacity, &status);
  if (U_FAILURE(status)) {
    return 0;
  }
  if (const std::uint32_t code = TerritoryCode(JoinTag(language, script, territory), neutral)) {
    return code;
  }
  return TerritoryCode(JoinTag(language, {}, territory), neutral);
}

bool IsLanguageSubtag(std::string_view text) {
  constexpr std::size_t kShortest = 2;
  constexpr std::size_t kLongest = 3;
  if (text.size() < kShortest || text.size() > kLongest) {
    return false;
  }
  for (const char c : text) {
    if (c < 'a' || c > 'z') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::uint32_t LanguageCodeOfLocale(std::string_view locale_name) {
  // language[_territory][.codeset][@modifier]
  const std::size_t at = locale_name.find('@');
  const std::string_view modifier =
      at == std::string_view::npos ? std::string_view() : locale_name.substr(at + 1);
  const std::string_view tag = locale_name.substr(0, locale_name.find_first_of(".@"));
  const std::size_t underscore = tag.find('_');
  const std::string language(tag.substr(0, underscore));
  const std::string_view territory =
      underscore == std::string_view::npos ? std::string_view() : tag.substr(underscore + 1);
  // C and POSIX are no languages (ICU would read POSIX as American English), and ICU
  // fills an empty language with its own default.
  if (!IsLanguageSubtag(language)) {
    return 0;
  }
  const std::uint32_t neutral = uloc_getLCID(language.c_str());
  if (!territory.empty()) {
    const std::string_view script = ScriptOfModifier(modifier);
    if (const std::uint32_t code = TerritoryCode(JoinTag(language, script, territory), neutral)) {
      return code;
    }
  }
  return MainTerritoryCode(language, neutral);
}

}  // namespace orx::linux_impl
