// The memory modules are listed; the memory minimum itself is judged by the system check.
#include <array>

#include "base/decimal_text.h"
#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

std::array<Field, 3> ModuleFields(const MemoryModuleInfo& module) {
  return {{
      {u"PartNumberc", 24, u"\t\t\t\t", module.PartNumber},
      {u"Slot", 24, u"\t\t\t\t\t", module.DeviceLocator},
      {u"Capacity", 24, u"\t\t\t\t", module.Capacity},
  }};
}

constexpr ListCheckWords kRamWords{u"\r\nRAM Details...", "Number Of RAM           :\t", 1,
                                   text::kRamDetails, false};

}  // namespace

ResultCode CheckRam(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const std::vector<MemoryModuleInfo>& modules = inputs.inventory.MemoryModules;
  std::u16string details;
  for (const MemoryModuleInfo& module : modules) {
    details += ScreenFields(u"\n", ModuleFields(module)) + u"\n\n";
  }
  ListCheckFindings findings;
  findings.count = inputs.inventory.MemoryModuleCount;
  findings.write_items = [&modules](ReportStream& report) {
    for (const MemoryModuleInfo& module : modules) {
      WriteFields(report, ModuleFields(module));
      report << kEndLine;
    }
    report << u"\r\n\n" << "RAM Test PASS...        " << kEndLine;
  };
  // Filled in place: moving a whole step in makes GCC 12 under the sanitizers see its
  // optional texts as maybe uninitialized.
  ListScreenStep& step = findings.screen.emplace_back();
  step.details = std::move(details);
  step.result = presenter.Text(text::kRamPass);
  findings.outcome = {result::kRamPass};
  return PresentListCheck(presenter, kRamWords, std::move(findings));
}

}  // namespace orx
