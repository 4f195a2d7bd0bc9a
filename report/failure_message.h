// The explanation shown after a failed scan, chosen by its result code.
#ifndef ORX_REPORT_FAILURE_MESSAGE_H
#define ORX_REPORT_FAILURE_MESSAGE_H

#include <string>

#include "checks/result_codes.h"
#include "platform/string_table.h"

namespace orx {

// Empty text for codes without a message (passes, internal codes, unknown codes).
[[nodiscard]] std::u16string FailureMessage(const StringTable& table, ResultCode code);

}  // namespace orx

#endif  // ORX_REPORT_FAILURE_MESSAGE_H
