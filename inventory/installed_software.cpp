// The list of installed programs, in two passes: the system's default view, then its
// 64-bit view on a 64-bit system.
#include "checks/precheck_engine.h"
#include "inventory/software_entry_rules.h"

namespace orx {
namespace {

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

orx::ResultCode PrecheckEngine::ReadUninstallEntries() {
  Inventory.InstalledSoftwareCount = 0;
  const bool read = AppendView(services_.software, SoftwareView::kDefault, Inventory);
  ResultCode = read ? result::kSuccess : result::kUninstallKeyUnreadable;
  return ResultCode;
}

orx::ResultCode PrecheckEngine::ReadUninstallEntries64() {
  const std::u16string& architecture = Inventory.Os.OSArchitecture;
  if (architecture.empty()) {
    ResultCode = result::kSuccess;
  } else if (architecture.find(u"64") == std::u16string::npos ||
             !services_.version.IsAtLeast(6, 0, 0)) {
    ResultCode = result::kNo64BitView;
  } else {
    const bool read = AppendView(services_.software, SoftwareView::kWide64, Inventory);
    ResultCode = read ? result::kSuccess : result::kUninstallKeyUnreadable;
  }
  return ResultCode;
}

}  // namespace orx
