// The installed software of the Linux machine: the distribution's package database and the
// system-wide application bundles.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_INSTALLED_SOFTWARE_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_INSTALLED_SOFTWARE_H

#include <filesystem>
#include <functional>
#include <string>

#include "platform/installed_software_source.h"

namespace orx {

// Which of the distribution's packages the default view lists.
enum class PackageSelection {
  // What the package manager recorded as asked for by a person (apt's manual marks,
  // pacman's explicit packages, apk's world file), not what came along as a dependency.
  // An RPM database has no such record here and lists every package.
  kInstalledOnPurpose,
  kEveryPackage,
};

// Default view: the distribution's packages (dpkg, pacman, apk; RPM through librpm when
// there is no dpkg database). 64-bit view: system-wide Flatpak and Snap applications. A
// machine without a package database lists nothing and still succeeds.
class LinuxInstalledSoftware final : public InstalledSoftwareSource {
 public:
  explicit LinuxInstalledSoftware(
      std::filesystem::path root,
      PackageSelection selection = PackageSelection::kInstalledOnPurpose);
  bool Enumerate(SoftwareView view,
                 const std::function<void(const InstalledItem&)>& visit) override;
  [[nodiscard]] std::u16string ListDescription() const override;

 private:
  std::filesystem::path root_;
  PackageSelection selection_;
  bool every_rpm_package_ = false;  // the last default view came from an RPM database
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_INSTALLED_SOFTWARE_H
