// The Windows language code (LCID) that stands for a locale name, so that the requirement
// file's language list works the same on both systems. ICU answers from the data linked
// with it, not from the machine's files (the machine's setting: readers/system_locale.h).
#ifndef ORX_PLATFORM_LINUX_PARSING_LOCALE_LANGUAGE_H
#define ORX_PLATFORM_LINUX_PARSING_LOCALE_LANGUAGE_H

#include <cstdint>
#include <string_view>

namespace orx::linux_impl {

// The LCID of a locale name such as de_AT.UTF-8@euro, from ICU: the exact language and
// territory (and script, for the @latin and @cyrillic modifiers) when Windows has a code
// for them, else the language's most likely territory, else 0. The C and
// POSIX locales name no language and give 0.
[[nodiscard]] std::uint32_t LanguageCodeOfLocale(std::string_view locale_name);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_LOCALE_LANGUAGE_H
