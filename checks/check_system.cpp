// Enough physical memory: the machine's total against the configured minimum.
#include "base/decimal_text.h"
#include "checks/check_decisions.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

void WriteSystemSection(ReportStream& report, const ComputerSystemInfo& system,
                        orx::ResultCode code) {
  report << kEndLine << kEndLine << u"\r\nSystem Details..." << kEndLine << kEndLine;
  report << u"\t" << "SystemType    :\t" << system.SystemType << kEndLine;
  report << u"\t" << "Manufacturer  :\t" << system.Manufacturer << kEndLine;
  report << u"\t" << "Model         :\t" << system.Model << kEndLine;
  report << u"\t" << "ComputerName  :\t" << system.Name << kEndLine;
  report << u"\t" << "Domain        :\t" << system.Domain << kEndLine;
  report << u"\t" << "PhysicalMemory:\t" << system.TotalPhysicalMemory << kEndLine;
  if (code == result::kSystemPass) {
    report << u"\r\n\n" << "System Test PASS...     " << kEndLine;
  } else {
    report << u"\r\n\n" << "System Test FAIL, Error: " << code << kEndLine;
  }
}

std::u16string SystemDetails(const ComputerSystemInfo& system) {
  return u"\n\n\n\t\t SystemType\t\t\t:\t" + system.SystemType + u"\n\t\t Manufacturer\t\t\t:\t" +
         system.Manufacturer + u"\n\t\t Model\t\t\t\t:\t" + system.Model +
         u"\n\t\t ComputerName\t\t\t:\t" + system.Name + u"\n\t\t Domain\t\t\t\t:\t" +
         system.Domain + u"\n\t\t PhysicalMemory\t\t\t:\t" +
         Int64ToText(system.TotalPhysicalMemory);
}

}  // namespace

orx::ResultCode JudgeSystem(const ComputerSystemInfo& system, const PrecheckConfig& config) {
  if (system.TotalPhysicalMemory <= 0 || config.RAMMinSizeSupported.empty()) {
    return result::kSystemPass;
  }
  // A minimum that is not a number cannot be applied; one beyond the 64-bit range stays
  // the largest minimum there is.
  const std::optional<std::int64_t> minimum = LeadingInt64(config.RAMMinSizeSupported);
  return minimum && system.TotalPhysicalMemory < *minimum ? result::kSystemMemoryTooSmall
                                                          : result::kSystemPass;
}

orx::ResultCode PrecheckEngine::CheckSystem() {
  const ComputerSystemInfo& system = Inventory.ComputerSystem;
  const orx::ResultCode code = JudgeSystem(system, Config);
  if (ReportFile.IsOpen()) {
    WriteSystemSection(ReportFile, system, code);
    if (code != result::kSystemPass) {
      FailureDetail = u"System Test FAIL, Error: " + IntToText(code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kSystemDetails));
  SetDetails(SystemDetails(system));
  if (code == result::kSystemPass) {
    SetResult(Text(text::kSystemPass));
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
