// The engine's inventory operations: each runs the inventory's own reader on the
// engine's services and keeps the code it returns; the engine is the collection's host,
// which shows each step on the status line, on the progress bar and in the report.
#include <array>
#include <string_view>

#include "checks/precheck_engine.h"
#include "inventory/collect_inventory.h"
#include "inventory/drive_scan.h"
#include "report/text_rule.h"

namespace orx {
namespace {

struct StepAnnouncement {
  CollectionStep step;
  NumberedText text;
  int progress;
  std::string_view report_line;  // none for the last step
};

constexpr std::array<StepAnnouncement, 11> kAnnouncements{{
    {CollectionStep::kSystem, text::kCollectSystem, 0, "\r\nCollecting System Information"},
    {CollectionStep::kBios, text::kCollectBios, 10, "\r\nCollecting BIOS Information"},
    {CollectionStep::kOs, text::kCollectOs, 20, "\r\nCollecting OS Information"},
    {CollectionStep::kCpu, text::kCollectCpu, 30, "\r\nCollecting CPU Information"},
    {CollectionStep::kHardDisk, text::kCollectHardDisk, 40, "\r\nCollecting Hard Disk Information"},
    {CollectionStep::kLogicalDisk, text::kCollectLogicalDisk, 50,
     "\r\nCollecting Logical Disk Information"},
    {CollectionStep::kRam, text::kCollectRam, 60, "\r\nCollecting RAM Information"},
    {CollectionStep::kKeyboard, text::kCollectKeyboard, 70, "\r\nCollecting Keyboard Information"},
    {CollectionStep::kHotfix, text::kCollectHotfix, 80, "\r\nCollecting HotFix Information"},
    {CollectionStep::kInstalledSoftware, text::kCollectSoftware, 90,
     "\r\nCollecting Installed Software Information"},
    {CollectionStep::kCompleted, text::kCollectCompleted, 100, {}},
}};

// The table is looked up by the step's value.
constexpr bool RowsInStepOrder() {
  for (std::size_t i = 0; i < kAnnouncements.size(); ++i) {
    if (static_cast<std::size_t>(kAnnouncements[i].step) != i) {
      return false;
    }
  }
  return true;
}
static_assert(RowsInStepOrder());

}  // namespace

void PrecheckEngine::AnnounceStep(CollectionStep step) {
  const StepAnnouncement& row = kAnnouncements.at(static_cast<std::size_t>(step));
  Screen.SetResult(ResolveText(services_.strings, row.text));
  Screen.SetProgress(row.progress);
  if (!row.report_line.empty()) {
    Report.File << row.report_line << kEndLine;
  }
}

orx::ResultCode PrecheckEngine::CollectInventory() {
  const InventorySources sources{services_.records, services_.firmware, services_.drives,
                                 services_.software, services_.version};
  ResultCode = CollectSystemInventory(sources, *this, Inventory);
  return ResultCode;
}

bool PrecheckEngine::EnumerateFixedDrives() {
  return ListFixedDrives(services_.drives, PhysicalDrives);
}

bool PrecheckEngine::ScanPhysicalDrives() {
  return ScanFixedDrives(services_.drives, PhysicalDrives);
}

}  // namespace orx
