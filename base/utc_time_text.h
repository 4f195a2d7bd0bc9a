// Times in results as ISO 8601 UTC text ("2026-12-15T18:21:50Z"): the text orders as the
// times do, which is how a summary compares them. Written by the JSON result, compared by
// the fleet summary; inline, so that the summary's library needs no code of the core's.
#ifndef ORX_BASE_UTC_TIME_TEXT_H
#define ORX_BASE_UTC_TIME_TEXT_H

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

namespace orx {

[[nodiscard]] inline std::string UtcTimeText(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  const auto now = floor<seconds>(moment);
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  std::array<char, 32> text{};
  const int length = std::snprintf(
      text.data(), text.size(), "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
      static_cast<long>(time.seconds().count()));
  return {text.data(), static_cast<std::size_t>(length)};
}

[[nodiscard]] inline std::string CurrentUtcTime() {
  return UtcTimeText(std::chrono::system_clock::now());
}

}  // namespace orx

#endif  // ORX_BASE_UTC_TIME_TEXT_H
