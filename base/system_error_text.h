// The system's own words for why a file operation failed, for messages that name a path
// and a reason ("Read-only file system", "No space left on device").
#ifndef ORX_BASE_SYSTEM_ERROR_TEXT_H
#define ORX_BASE_SYSTEM_ERROR_TEXT_H

#include <string>

namespace orx {

// The C runtime's text for an errno value; empty for 0, which names no reason.
[[nodiscard]] std::string SystemErrorText(int error_number);

}  // namespace orx

#endif  // ORX_BASE_SYSTEM_ERROR_TEXT_H
