// The system's locale setting and the Windows language code (LCID) that stands for it,
// so that the requirement file's language list works the same on both systems.
#ifndef ORX_PLATFORM_LINUX_PARSING_LOCALE_LANGUAGE_H
#define ORX_PLATFORM_LINUX_PARSING_LOCALE_LANGUAGE_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orx::linux_impl {

// The system-wide locale name (for example de_DE.UTF-8) from /etc/locale.conf,
// /etc/default/locale or /etc/sysconfig/i18n; "C" when none is configured.
[[nodiscard]] std::string SystemLocaleName(const std::filesystem::path& root);

// The LCID of a locale name such as de_AT.UTF-8@euro, from ICU: the exact language and
// territory (and script, for the @latin and @cyrillic modifiers) when Windows has a code
// for them, else the language's most likely territory, else 0. The C and
// POSIX locales name no language and give 0.
[[nodiscard]] std::uint32_t LanguageCodeOfLocale(std::string_view locale_name);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_LOCALE_LANGUAGE_H
