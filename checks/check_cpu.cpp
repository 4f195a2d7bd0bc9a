// Processors of architectures the client does not run on fail the scan.
#include <array>
#include <utility>

#include "base/decimal_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

// Fails a processor whose architecture code is in a small table of unsupported ones and passes the
// rest. JudgeCpu compares the code with the rows in turn. CheckCpu lays out the processor's
// details in two orders, one for the report and one for the screen, and passes both to
// PresentRecordCheck with the verdict.
struct UnsupportedArchitecture {
  std::uint32_t architecture;  // the management service's processor architecture code
  ResultCode code;
  std::u16string_view name;
};

// A code without a row passes: 5 gives kCpuArm, 9 gives kCpuPass. The array size must match the
// rows, since a spare row would be filled with zeros and match architecture 0.
constexpr std::array<UnsupportedArchitecture, 4> kUnsupported{{
    {1, result::kCpuMips, u"MIPS"},
    {2, result::kCpuAlpha, u"Alpha"},
    {3, result::kCpuPowerPc, u"PowerPC"},
    {5, result::kCpuArm, u"ARM"},
}};

constexpr RecordCheckWords kCpuWords{u"\r\nCPU Details...",
                                     2,
                                     "CPU Test PASS...        ",
                                     "CPU Test FAIL, Error: ",
                                     u"CPU Test FAIL With Error Code: ",
                                     text::kCpuDetails,
                                     text::kCpuPass,
                                     u"\n\n",
                                     result::kCpuPass};

}  // namespace

CheckOutcome JudgeCpu(const ProcessorInfo& cpu) {
  for (const UnsupportedArchitecture& unsupported : kUnsupported) {
    if (cpu.Architecture == unsupported.architecture) {
      return {unsupported.code, Joined({u"processor architecture ", UIntToText(cpu.Architecture),
                                        u" (", unsupported.name, u") is not supported"})};
    }
  }
  return {result::kCpuPass};
}

ResultCode CheckCpu(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const ProcessorInfo& cpu = inputs.inventory.Processor;
  // Braces refuse a narrowing conversion to 64 bits. The two core counts go through a signed
  // 32-bit type first, so 4294967295 becomes -1.
  const std::array<Field, 8> fields{{
      {u"CPU", 20, u"\t\t\t\t\t", cpu.Name},
      {u"CpuSpeed", 20, u"\t\t\t\t", std::int64_t{cpu.MaxClockSpeed}},
      {u"CacheSize", 20, u"\t\t\t\t", std::int64_t{cpu.L2CacheSize}},
      {u"LogicalProcessor", 20, u"\t\t\t", std::int64_t{cpu.NumberOfLogicalProcessors}},
      {u"Architecture", 20, u"\t\t\t\t", std::int64_t{cpu.Architecture}},
      {u"Family", 20, u"\t\t\t\t\t", std::int64_t{cpu.Family}},
      {u"NumberOfCores", 20, u"\t\t\t", std::int64_t{static_cast<std::int32_t>(cpu.NumberOfCores)}},
      {u"NumberOfEnabledCore", 20, u"\t\t\t",
       std::int64_t{static_cast<std::int32_t>(cpu.NumberOfEnabledCore)}},
  }};
  // The screen has always shown the family before the architecture.
  std::array<Field, 8> screen = fields;
  // Positions 4 and 5 hold Architecture and Family, so adding or moving a field before them means
  // changing these indexes. The swap is made on a copy, which leaves the report's order alone.
  std::swap(screen[4], screen[5]);
  return PresentRecordCheck(presenter, kCpuWords, fields, screen, JudgeCpu(cpu));
}

}  // namespace orx
