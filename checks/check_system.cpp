// Enough physical memory: the machine's total against the configured minimum.
#include "base/decimal_text.h"
#include "checks/precheck_engine.h"

namespace orx {

orx::ResultCode PrecheckEngine::CheckSystem() {
  const ComputerSystemInfo& system = Inventory.ComputerSystem;
  orx::ResultCode code = result::kSystemPass;
  if (system.TotalPhysicalMemory > 0 && !Config.RAMMinSizeSupported.empty()) {
    // A minimum that is not a number cannot be applied; one beyond the 64-bit range
    // stays the largest minimum there is.
    const std::optional<std::int64_t> minimum = LeadingInt64(Config.RAMMinSizeSupported);
    if (minimum && system.TotalPhysicalMemory < *minimum) {
      code = result::kSystemMemoryTooSmall;
    }
  }

  if (ReportFile.IsOpen()) {
    ReportFile << kEndLine << kEndLine << u"\r\nSystem Details..." << kEndLine << kEndLine;
    ReportFile << u"\t" << "SystemType    :\t" << system.SystemType << kEndLine;
    ReportFile << u"\t" << "Manufacturer  :\t" << system.Manufacturer << kEndLine;
    ReportFile << u"\t" << "Model         :\t" << system.Model << kEndLine;
    ReportFile << u"\t" << "ComputerName  :\t" << system.Name << kEndLine;
    ReportFile << u"\t" << "Domain        :\t" << system.Domain << kEndLine;
    ReportFile << u"\t" << "PhysicalMemory:\t" << system.TotalPhysicalMemory << kEndLine;
    if (code == result::kSystemPass) {
      ReportFile << u"\r\n\n" << "System Test PASS...     " << kEndLine;
    } else {
      ReportFile << u"\r\n\n" << "System Test FAIL, Error: " << code << kEndLine;
      FailureDetail = u"System Test FAIL, Error: " + IntToText(code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kSystemDetails));
  SetDetails(u"\n\n\n\t\t SystemType\t\t\t:\t" + system.SystemType +
             u"\n\t\t Manufacturer\t\t\t:\t" + system.Manufacturer + u"\n\t\t Model\t\t\t\t:\t" +
             system.Model + u"\n\t\t ComputerName\t\t\t:\t" + system.Name +
             u"\n\t\t Domain\t\t\t\t:\t" + system.Domain + u"\n\t\t PhysicalMemory\t\t\t:\t" +
             Int64ToText(system.TotalPhysicalMemory));
  if (code == result::kSystemPass) {
    SetResult(Text(text::kSystemPass));
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
