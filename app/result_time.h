// Times in results as ISO 8601 UTC text ("2026-12-15T18:21:50Z"): the text orders as the
// times do, which is how a summary compares them.
#ifndef ORX_APP_RESULT_TIME_H
#define ORX_APP_RESULT_TIME_H

#include <chrono>
#include <string>

namespace orx {

[[nodiscard]] std::string UtcTimeText(std::chrono::system_clock::time_point moment);
[[nodiscard]] std::string CurrentUtcTime();

}  // namespace orx

#endif  // ORX_APP_RESULT_TIME_H
