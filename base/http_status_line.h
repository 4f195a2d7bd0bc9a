// The status code of an HTTP status line, read strictly: "HTTP/<digit>.<digit>", one
// blank, three digits, then the end of the line or a blank and the reason. A server
// that cannot write this line is not trusted with the rest of its answer, so nothing
// else is guessed at: no other case of "HTTP", no missing or extra blanks, no version
// without its minor digit, no code of more or fewer digits.
#ifndef ORX_BASE_HTTP_STATUS_LINE_H
#define ORX_BASE_HTTP_STATUS_LINE_H

#include <optional>
#include <string_view>

namespace orx {

// `line` may still carry its CR LF; nothing after the first CR or LF is looked at.
[[nodiscard]] constexpr std::optional<int> HttpStatusCode(std::string_view line) {
  constexpr std::string_view kName = "HTTP/";
  constexpr std::size_t kVersionEnd = kName.size() + 3;  // "<digit>.<digit>"
  constexpr std::size_t kCodeDigits = 3;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  line = line.substr(0, line.find_first_of("\r\n"));
  if (line.size() < kVersionEnd + 1 + kCodeDigits || line.substr(0, kName.size()) != kName ||
      !digit(line[kName.size()]) || line[kName.size() + 1] != '.' ||
      !digit(line[kName.size() + 2]) || line[kVersionEnd] != ' ') {
    return std::nullopt;
  }
  const std::string_view rest = line.substr(kVersionEnd + 1);
  if (rest.size() > kCodeDigits && rest[kCodeDigits] != ' ') {
    return std::nullopt;
  }
  int code = 0;
  for (std::size_t i = 0; i < kCodeDigits; ++i) {
    if (!digit(rest[i])) {
      return std::nullopt;
    }
    code = (code * 10) + (rest[i] - '0');
  }
  return code;
}

}  // namespace orx

#endif  // ORX_BASE_HTTP_STATUS_LINE_H
