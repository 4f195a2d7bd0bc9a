/*
 * Small text helpers that work on views and hold no state. Trim returns a part of the caller's
 * text, so that text must outlive the result, while AssignedValue builds a new string from the
 * matching line.
 */
#include "platform/linux/parsing/system_text.h"

#include "base/decimal_text.h"

namespace orx::linux_impl {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<std::uint64_t> ParseDecimal(std::string_view text) {
  return WholeUnsignedDecimal(Trim(text));
}

namespace {

// One shell word: quotes removed, a backslash keeps the next character, an unquoted
// blank or '#' ends it.
std::string UnquoteShellWord(std::string_view text) {
  std::string value;
  char quote = '\0';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside single quotes a backslash is an ordinary character, so this case must come before the
    // escape case.
    if (quote == '\'') {
      if (c == '\'') {
        quote = '\0';
      } else {
        value.push_back(c);
      }
    } else if (c == '\\' && i + 1 < text.size()) {
      // Stepping over the kept character here means an escaped quote neither opens nor closes a
      // quoted part.
      value.push_back(text[++i]);
    } else if (quote == '"') {
      if (c == '"') {
        quote = '\0';
      } else {
        value.push_back(c);
      }
    } else if (c == '"' || c == '\'') {
      // A quoted part may start in mid-word: a"b c"d gives "ab cd".
      quote = c;
    } else if (c == ' ' || c == '\t' || c == '#') {
      break;
    } else {
      value.push_back(c);
    }
  }
  return value;
}

}  // namespace

std::optional<std::string> AssignedValue(std::string_view text, std::string_view key) {
  std::optional<std::string> found;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    if (line.starts_with("export ")) {
      line = Trim(line.substr(7));
    }
    // The '=' must follow the key directly, so LANG does not match "LANGUAGE=de". The size check
    // comes first because it makes the index key.size() valid.
    if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != '=') {
      return;
    }
    found = UnquoteShellWord(line.substr(key.size() + 1));
  });
  return found;
}

bool DeviceNameLess(std::string_view left, std::string_view right) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < left.size() && j < right.size()) {
    if (digit(left[i]) && digit(right[j])) {
      std::size_t i_end = i;
      std::size_t j_end = j;
      while (i_end < left.size() && digit(left[i_end])) {
        ++i_end;
      }
      while (j_end < right.size() && digit(right[j_end])) {
        ++j_end;
      }
      std::string_view a = left.substr(i, i_end - i);
      std::string_view b = right.substr(j, j_end - j);
      // With leading zeros gone, the longer run is the larger number, so runs of any length
      // compare without being converted and cannot overflow.
      while (a.size() > 1 && a.front() == '0') {
        a.remove_prefix(1);
      }
      while (b.size() > 1 && b.front() == '0') {
        b.remove_prefix(1);
      }
      // For nvme2n1 and nvme10n1, "2" is shorter than "10" and sorts first.
      if (a.size() != b.size()) {
        return a.size() < b.size();
      }
      if (a != b) {
        return a < b;
      }
      i = i_end;
      j = j_end;
    } else {
      if (left[i] != right[j]) {
        return left[i] < right[j];
      }
      ++i;
      ++j;
    }
  }
  // One name has run out, and the one with nothing left comes first: sda before sda1. Names that
  // differ only in leading zeros are equivalent, neither less than the other.
  return left.size() - i < right.size() - j;
}

}  // namespace orx::linux_impl
