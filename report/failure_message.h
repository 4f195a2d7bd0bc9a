// The explanation shown after a failed scan, chosen by its result code.
#ifndef ORX_REPORT_FAILURE_MESSAGE_H
#define ORX_REPORT_FAILURE_MESSAGE_H

#include <cstdint>
#include <optional>
#include <string>

#include "base/result_codes.h"
#include "platform/string_table.h"

namespace orx {

// Empty text for codes without a message (passes, internal codes, unknown codes).
[[nodiscard]] std::u16string FailureMessage(const StringTable& table, ResultCode code);

// The message for too little memory states the minimum the requirements file demands
// ("2048 MB minimum RAM required."), rounded up to whole megabytes, in place of the
// fixed 512 MB; without a usable minimum the message stays as it is.
[[nodiscard]] std::u16string MemoryFailureMessage(const StringTable& table,
                                                  std::optional<std::int64_t> minimum_bytes);

}  // namespace orx

#endif  // ORX_REPORT_FAILURE_MESSAGE_H
