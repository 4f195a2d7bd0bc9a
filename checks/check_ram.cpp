// The memory modules are listed; the memory minimum itself is judged by the system check.
#include <array>

#include "base/decimal_text.h"
#include "checks/check_presenter.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

std::array<Field, 3> ModuleFields(const MemoryModuleInfo& module) {
  return {{
      {u"PartNumberc", 24, u"\t\t\t\t", module.PartNumber},
      {u"Slot", 24, u"\t\t\t\t\t", module.DeviceLocator},
      {u"Capacity", 24, u"\t\t\t\t", module.Capacity},
  }};
}

}  // namespace

orx::ResultCode PrecheckEngine::CheckRam() {
  const std::vector<MemoryModuleInfo>& modules = Inventory.MemoryModules;
  if (ReportFile.IsOpen()) {
    ReportFile << kEndLine << kEndLine << u"\r\nRAM Details..." << kEndLine;
    ReportFile << u"\t" << "Number Of RAM           :\t" << Inventory.MemoryModuleCount << kEndLine;
    for (const MemoryModuleInfo& module : modules) {
      WriteFields(ReportFile, ModuleFields(module));
      ReportFile << kEndLine;
    }
    ReportFile << u"\r\n\n" << "RAM Test PASS...        " << kEndLine;
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kRamDetails) + UIntToText(Inventory.MemoryModuleCount));
  std::u16string details;
  for (const MemoryModuleInfo& module : modules) {
    details += ScreenFields(u"\n", ModuleFields(module)) + u"\n\n";
  }
  SetDetails(details);
  SetResult(Text(text::kRamPass));
  Outcome = {result::kRamPass};
  ResultCode = result::kRamPass;
  return ResultCode;
}

}  // namespace orx
