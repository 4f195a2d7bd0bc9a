// Processors of architectures the client does not run on fail the scan.
#include "base/decimal_text.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

orx::ResultCode CodeForArchitecture(std::uint32_t architecture) {
  switch (architecture) {
    case 1:
      return result::kCpuMips;
    case 2:
      return result::kCpuAlpha;
    case 3:
      return result::kCpuPowerPc;
    case 5:
      return result::kCpuArm;
    default:
      return result::kCpuPass;
  }
}

}  // namespace

orx::ResultCode PrecheckEngine::CheckCpu() {
  const ProcessorInfo& cpu = Inventory.Processor;
  const orx::ResultCode code = CodeForArchitecture(cpu.Architecture);
  const auto cores = static_cast<std::int32_t>(cpu.NumberOfCores);
  const auto enabled_cores = static_cast<std::int32_t>(cpu.NumberOfEnabledCore);

  if (ReportFile.IsOpen()) {
    ReportFile << kEndLine << kEndLine << u"\r\nCPU Details..." << kEndLine << kEndLine;
    ReportFile << u"\t" << "CPU                 :\t" << cpu.Name << kEndLine;
    ReportFile << u"\t" << "CpuSpeed            :\t" << cpu.MaxClockSpeed << kEndLine;
    ReportFile << u"\t" << "CacheSize           :\t" << cpu.L2CacheSize << kEndLine;
    ReportFile << u"\t" << "LogicalProcessor    :\t" << cpu.NumberOfLogicalProcessors << kEndLine;
    ReportFile << u"\t" << "Architecture        :\t" << cpu.Architecture << kEndLine;
    ReportFile << u"\t" << "Family              :\t" << cpu.Family << kEndLine;
    ReportFile << u"\t" << "NumberOfCores       :\t" << cores << kEndLine;
    ReportFile << u"\t" << "NumberOfEnabledCore :\t" << enabled_cores << kEndLine;
    if (code == result::kCpuPass) {
      ReportFile << u"\r\n\n" << "CPU Test PASS...        " << kEndLine;
    } else {
      ReportFile << u"\r\n\n" << "CPU Test FAIL, Error: " << code << kEndLine;
      FailureDetail = u"CPU Test FAIL With Error Code: " + IntToText(code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kCpuDetails));
  SetDetails(u"\n\n\n\t\t CPU\t\t\t\t\t:\t" + cpu.Name + u"\n\t\t CpuSpeed\t\t\t\t:\t" +
             UIntToText(cpu.MaxClockSpeed) + u"\n\t\t CacheSize\t\t\t\t:\t" +
             UIntToText(cpu.L2CacheSize) + u"\n\t\t LogicalProcessor\t\t\t:\t" +
             UIntToText(cpu.NumberOfLogicalProcessors) + u"\n\t\t Family\t\t\t\t\t:\t" +
             UIntToText(cpu.Family) + u"\n\t\t Architecture\t\t\t\t:\t" +
             UIntToText(cpu.Architecture) + u"\n\t\t NumberOfCores\t\t\t:\t" + IntToText(cores) +
             u"\n\t\t NumberOfEnabledCore\t\t\t:\t" + IntToText(enabled_cores));
  if (code == result::kCpuPass) {
    SetResult(Text(text::kCpuPass));
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
