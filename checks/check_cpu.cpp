// Processors of architectures the client does not run on fail the scan.
#include "base/decimal_text.h"
#include "checks/check_decisions.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

// The management service's processor architecture codes.
constexpr std::uint32_t kArchitectureMips = 1;
constexpr std::uint32_t kArchitectureAlpha = 2;
constexpr std::uint32_t kArchitecturePowerPc = 3;
constexpr std::uint32_t kArchitectureArm = 5;

void WriteCpuSection(ReportStream& report, const ProcessorInfo& cpu, orx::ResultCode code) {
  report << kEndLine << kEndLine << u"\r\nCPU Details..." << kEndLine << kEndLine;
  report << u"\t" << "CPU                 :\t" << cpu.Name << kEndLine;
  report << u"\t" << "CpuSpeed            :\t" << cpu.MaxClockSpeed << kEndLine;
  report << u"\t" << "CacheSize           :\t" << cpu.L2CacheSize << kEndLine;
  report << u"\t" << "LogicalProcessor    :\t" << cpu.NumberOfLogicalProcessors << kEndLine;
  report << u"\t" << "Architecture        :\t" << cpu.Architecture << kEndLine;
  report << u"\t" << "Family              :\t" << cpu.Family << kEndLine;
  report << u"\t" << "NumberOfCores       :\t" << static_cast<std::int32_t>(cpu.NumberOfCores)
         << kEndLine;
  report << u"\t" << "NumberOfEnabledCore :\t" << static_cast<std::int32_t>(cpu.NumberOfEnabledCore)
         << kEndLine;
  if (code == result::kCpuPass) {
    report << u"\r\n\n" << "CPU Test PASS...        " << kEndLine;
  } else {
    report << u"\r\n\n" << "CPU Test FAIL, Error: " << code << kEndLine;
  }
}

std::u16string CpuDetails(const ProcessorInfo& cpu) {
  return u"\n\n\n\t\t CPU\t\t\t\t\t:\t" + cpu.Name + u"\n\t\t CpuSpeed\t\t\t\t:\t" +
         UIntToText(cpu.MaxClockSpeed) + u"\n\t\t CacheSize\t\t\t\t:\t" +
         UIntToText(cpu.L2CacheSize) + u"\n\t\t LogicalProcessor\t\t\t:\t" +
         UIntToText(cpu.NumberOfLogicalProcessors) + u"\n\t\t Family\t\t\t\t\t:\t" +
         UIntToText(cpu.Family) + u"\n\t\t Architecture\t\t\t\t:\t" + UIntToText(cpu.Architecture) +
         u"\n\t\t NumberOfCores\t\t\t:\t" +
         IntToText(static_cast<std::int32_t>(cpu.NumberOfCores)) +
         u"\n\t\t NumberOfEnabledCore\t\t\t:\t" +
         IntToText(static_cast<std::int32_t>(cpu.NumberOfEnabledCore));
}

}  // namespace

orx::ResultCode JudgeCpu(const ProcessorInfo& cpu) {
  switch (cpu.Architecture) {
    case kArchitectureMips:
      return result::kCpuMips;
    case kArchitectureAlpha:
      return result::kCpuAlpha;
    case kArchitecturePowerPc:
      return result::kCpuPowerPc;
    case kArchitectureArm:
      return result::kCpuArm;
    default:
      return result::kCpuPass;
  }
}

orx::ResultCode PrecheckEngine::CheckCpu() {
  const ProcessorInfo& cpu = Inventory.Processor;
  const orx::ResultCode code = JudgeCpu(cpu);
  if (ReportFile.IsOpen()) {
    WriteCpuSection(ReportFile, cpu, code);
    if (code != result::kCpuPass) {
      FailureDetail = u"CPU Test FAIL With Error Code: " + IntToText(code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kCpuDetails));
  SetDetails(CpuDetails(cpu));
  if (code == result::kCpuPass) {
    SetResult(Text(text::kCpuPass));
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
