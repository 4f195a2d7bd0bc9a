// The system-wide locale setting of the machine below a root folder.
#ifndef ORX_PLATFORM_LINUX_READERS_SYSTEM_LOCALE_H
#define ORX_PLATFORM_LINUX_READERS_SYSTEM_LOCALE_H

#include <filesystem>
#include <string>

namespace orx::linux_impl {

// The system-wide locale name (for example de_DE.UTF-8) from /etc/locale.conf,
// /etc/default/locale or /etc/sysconfig/i18n; "C" when none is configured.
[[nodiscard]] std::string SystemLocaleName(const std::filesystem::path& root);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_SYSTEM_LOCALE_H
