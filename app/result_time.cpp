/*
 * Formats a moment as UTC text with whole seconds and zero-padded fields, whose fixed width lets
 * four-digit years compare as text.
 */
#include "app/result_time.h"

#include <array>
#include <cstdio>

namespace orx {

std::string CurrentUtcTime() { return UtcTimeText(std::chrono::system_clock::now()); }

std::string UtcTimeText(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  // Floor rounds towards the past, also before 1970: half a second before the epoch gives
  // 1969-12-31T23:59:59Z, with no negative time fields.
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

}  // namespace orx
