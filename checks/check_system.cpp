// Enough physical memory: the machine's total against the configured minimum.
#include <array>

#include "base/byte_size_text.h"
#include "base/decimal_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

// PresentRecordCheck tells a pass by comparing with pass_code, so this must stay the code
// JudgeSystem returns on a pass; otherwise a pass would be written as a failure.
constexpr RecordCheckWords kSystemWords{u"\r\nSystem Details...",
                                        2,
                                        "System Test PASS...     ",
                                        "System Test FAIL, Error: ",
                                        u"System Test FAIL, Error: ",
                                        text::kSystemDetails,
                                        text::kSystemPass,
                                        u"\n\n",
                                        result::kSystemPass};

}  // namespace

CheckOutcome JudgeSystem(const ComputerSystemInfo& system, const PrecheckConfig& config) {
  // A total of zero or less is treated as not known, and an empty minimum as no requirement; both
  // pass without a comparison.
  if (system.TotalPhysicalMemory <= 0 || config.RAMMinSizeSupported.empty()) {
    return {result::kSystemPass};
  }
  // A minimum that is not a number cannot be applied; one beyond the 64-bit range stays
  // the largest minimum there is.
  const std::optional<std::int64_t> minimum = LeadingInt64(config.RAMMinSizeSupported);
  // The comparison is strict, so memory equal to the minimum passes. With "4294967296" configured,
  // a total of 4294967295 fails and 4294967296 passes.
  if (minimum && system.TotalPhysicalMemory < *minimum) {
    return {result::kSystemMemoryTooSmall,
            Joined({u"physical memory ", ByteSizeWideText(system.TotalPhysicalMemory),
                    u" below the minimum ", ByteSizeWideText(*minimum)})};
  }
  return {result::kSystemPass};
}

ResultCode CheckSystem(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const ComputerSystemInfo& system = inputs.inventory.ComputerSystem;
  // The width of 14 is the length of "PhysicalMemory", the longest label, which gets no padding,
  // while "Model" gets 9 blanks. A longer label would push its colon out of the column.
  const std::array<Field, 6> fields{{
      {u"SystemType", 14, u"\t\t\t", system.SystemType},
      {u"Manufacturer", 14, u"\t\t\t", system.Manufacturer},
      {u"Model", 14, u"\t\t\t\t", system.Model},
      {u"ComputerName", 14, u"\t\t\t", system.Name},
      {u"Domain", 14, u"\t\t\t\t", system.Domain},
      {u"PhysicalMemory", 14, u"\t\t\t", system.TotalPhysicalMemory},
  }};
  return PresentRecordCheck(presenter, kSystemWords, fields, fields,
                            JudgeSystem(system, inputs.config));
}

}  // namespace orx
