/*
 * Fills the inventory's software list from two views of one source, both through AppendView. Only
 * the first pass resets the count, so it has to run before the 64-bit pass, which adds to it and
 * also needs the operating system record filled in.
 */
#include "inventory/installed_software.h"

#include "inventory/software_entry_rules.h"

namespace orx {
namespace {

// The first operating system version that has a 64-bit view of the list.
constexpr int kWideViewMajor = 6;
constexpr int kWideViewMinor = 0;
constexpr int kWideViewServicePack = 0;

// Unlisted entries are stored but not counted, so InstalledSoftwareCount can be smaller than the
// number of entries.
bool AppendView(InstalledSoftwareSource& source, SoftwareView view, SystemInventory& inventory) {
  return source.Enumerate(view, [&inventory](const InstalledItem& item) {
    if (std::optional<SoftwareEntry> entry = MakeSoftwareEntry(item)) {
      if (entry->Listed) {
        ++inventory.InstalledSoftwareCount;
      }
      inventory.InstalledSoftware.push_back(std::move(*entry));
    }
  });
}

}  // namespace

ResultCode ReadInstalledSoftware(InstalledSoftwareSource& source, SystemInventory& inventory) {
  inventory.InstalledSoftwareCount = 0;
  return AppendView(source, SoftwareView::kDefault, inventory) ? result::kSuccess
                                                               : result::kUninstallKeyUnreadable;
}

ResultCode ReadInstalledSoftware64(InstalledSoftwareSource& source, const OsVersionQuery& version,
                                   SystemInventory& inventory) {
  const std::u16string& architecture = inventory.Os.OSArchitecture;
  // An unknown architecture ends the pass as a success with nothing added; a known one without
  // "64" gives kNo64BitView instead.
  if (architecture.empty()) {
    return result::kSuccess;
  }
  if (architecture.find(u"64") == std::u16string::npos ||
      !version.IsAtLeast(kWideViewMajor, kWideViewMinor, kWideViewServicePack)) {
    return result::kNo64BitView;
  }
  return AppendView(source, SoftwareView::kWide64, inventory) ? result::kSuccess
                                                              : result::kUninstallKeyUnreadable;
}

}  // namespace orx
