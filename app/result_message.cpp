/*
 * Picks the text for a result code; only the memory code needs the configuration, whose minimum is
 * parsed from text to a number.
 */
#include "app/result_message.h"

#include "base/decimal_text.h"
#include "report/failure_message.h"

namespace orx {

std::u16string ResultMessage(const StringTable& strings, ResultCode code,
                             const PrecheckConfig& config) {
  if (code == result::kSystemMemoryTooSmall) {
    return MemoryFailureMessage(strings, LeadingInt64(config.RAMMinSizeSupported));
  }
  return FailureMessage(strings, code);
}

}  // namespace orx
