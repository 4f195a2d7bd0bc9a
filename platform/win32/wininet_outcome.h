// WinINet's error codes read once, as the outcome of a request.
#ifndef ORX_PLATFORM_WIN32_WININET_OUTCOME_H
#define ORX_PLATFORM_WIN32_WININET_OUTCOME_H

#include <windows.h>

#include "platform/http_client.h"

namespace orx {

// The outcome for the code GetLastError() gives after a WinINet call failed.
[[nodiscard]] HttpOutcome OutcomeOfWinInetError(DWORD error);

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WININET_OUTCOME_H
