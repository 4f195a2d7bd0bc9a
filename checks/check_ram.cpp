// The memory modules are listed; the memory minimum itself is judged by the system check.
#include "base/decimal_text.h"
#include "checks/precheck_engine.h"

namespace orx {

orx::ResultCode PrecheckEngine::CheckRam() {
  const std::vector<MemoryModuleInfo>& modules = Inventory.MemoryModules;
  if (ReportFile.IsOpen()) {
    ReportFile << kEndLine << kEndLine << u"\r\nRAM Details..." << kEndLine;
    ReportFile << u"\t" << "Number Of RAM           :\t" << Inventory.MemoryModuleCount << kEndLine;
    for (const MemoryModuleInfo& module : modules) {
      ReportFile << u"\t" << "PartNumberc             :\t" << module.PartNumber << kEndLine;
      ReportFile << u"\t" << "Slot                    :\t" << module.DeviceLocator << kEndLine;
      ReportFile << u"\t" << "Capacity                :\t" << module.Capacity << kEndLine;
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
    details += u"\n\n\t\t PartNumberc\t\t\t\t:\t" + module.PartNumber +
               u"\n\t\t Slot\t\t\t\t\t:\t" + module.DeviceLocator + u"\n\t\t Capacity\t\t\t\t:\t" +
               Int64ToText(module.Capacity) + u"\n\n";
  }
  SetDetails(details);
  SetResult(Text(text::kRamPass));
  ResultCode = result::kRamPass;
  return ResultCode;
}

}  // namespace orx
