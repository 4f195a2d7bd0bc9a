// Installed software: the distribution's package databases for the default view, the
// system-wide application bundles (Flatpak, Snap) for the 64-bit view. The databases are
// read by readers/package_databases.h, the RPM one through librpm (rpm_packages.h).
#include "platform/linux/services/linux_installed_software.h"

#include <optional>
#include <string>
#include <vector>

#include "base/wide_text.h"
#include "platform/linux/readers/package_databases.h"
#include "platform/linux/services/rpm_packages.h"

namespace orx {
namespace {

using linux_impl::PackageRecord;

std::optional<std::u16string> WideOrNothing(const std::optional<std::string>& text) {
  if (!text) {
    return std::nullopt;
  }
  return Utf8ToWide(*text);
}

// Every package of the RPM database: what dnf or zypper recorded about the reasons is
// not read, so RPM systems list their whole database. Nothing when there is none or it
// could not be read.
std::optional<std::vector<PackageRecord>> RpmPackages(const std::filesystem::path& root) {
  const auto folder = linux_impl::FindRpmDatabase(root);
  if (!folder) {
    return std::nullopt;
  }
  return linux_impl::ReadRpmPackages(*folder);
}

}  // namespace

LinuxInstalledSoftware::LinuxInstalledSoftware(std::filesystem::path root,
                                               PackageSelection selection)
    : root_(std::move(root)), selection_(selection) {}

bool LinuxInstalledSoftware::Enumerate(SoftwareView view,
                                       const std::function<void(const InstalledItem&)>& visit) {
  const auto report = [&](const std::vector<PackageRecord>& records) {
    for (const PackageRecord& record : records) {
      InstalledItem item;
      item.listed = selection_ == PackageSelection::kEveryPackage || record.on_purpose;
      item.identifier = Utf8ToWide(record.id);
      item.display_name = WideOrNothing(record.name);
      item.display_version = WideOrNothing(record.version);
      item.publisher = WideOrNothing(record.publisher);
      visit(item);
    }
  };
  if (view == SoftwareView::kWide64) {
    report(linux_impl::ReadFlatpakApps(root_));
    report(linux_impl::ReadSnapApps(root_));
    return true;
  }
  // Every database present is read; a system without any has nothing installed that
  // the checks could look for, which is no reason to fail the scan. An RPM database
  // beside dpkg's belongs to the rpm tool of a Debian system, not to the machine.
  const auto dpkg = linux_impl::ReadDpkgPackages(root_);
  if (dpkg) {
    report(*dpkg);
  }
  report(linux_impl::ReadPacmanPackages(root_));
  report(linux_impl::ReadApkPackages(root_));
  const auto rpm = dpkg ? std::nullopt : RpmPackages(root_);
  if (rpm) {
    report(*rpm);
  }
  every_rpm_package_ = rpm.has_value();
  return true;
}

std::u16string LinuxInstalledSoftware::ListDescription() const {
  if (selection_ == PackageSelection::kEveryPackage) {
    return u"every package, Flatpak and Snap applications";
  }
  if (every_rpm_package_) {
    return u"every package (RPM does not record which were asked for), Flatpak and Snap "
           u"applications";
  }
  return u"packages installed on purpose, Flatpak and Snap applications (--all-packages "
         u"lists every package)";
}

}  // namespace orx
