// Installed programs from the local machine's uninstall key, in the program's default
// registry view or in the 64-bit view.
#ifndef ORX_PLATFORM_WIN32_REGISTRY_INSTALLED_SOFTWARE_H
#define ORX_PLATFORM_WIN32_REGISTRY_INSTALLED_SOFTWARE_H

#include <string_view>

#include "platform/installed_software_source.h"

namespace orx {

inline constexpr std::wstring_view kUninstallKeyPath =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class RegistryInstalledSoftware final : public InstalledSoftwareSource {
 public:
  bool Enumerate(SoftwareView view,
                 const std::function<void(const InstalledItem&)>& visit) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_REGISTRY_INSTALLED_SOFTWARE_H
