/*
 * Turns resource header and script text into values a generator can use. Quoted script text goes
 * in as UTF-8 bytes, becomes UTF-32 code points in ParseQuoted, which advances the caller's
 * position, and comes out of AsCppLiteral as printable ASCII. Malformed input is thrown as
 * std::runtime_error, and no state is kept between calls.
 */
#include "resource_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orx::resource_tools {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error(std::string("cannot read ") + path);
  }
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::map<std::string, int> ReadIdentifiers(const std::string& header) {
  std::map<std::string, int> ids;
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string directive;
    std::string name;
    int value = 0;
    // A line must yield two words and a number, so an include guard's #define without a value is
    // skipped. When a name is defined twice, the later value replaces the earlier.
    if ((words >> directive >> name >> value) && directive == "#define") {
      ids[name] = value;
    }
  }
  return ids;
}

namespace {

// Decodes one UTF-8 sequence starting at text[pos]; the script is our own file, so a
// malformed sequence is a build error rather than something to repair.
char32_t DecodeUtf8(const std::string& text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) {
    return lead;
  }
  int extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0U) == 0xC0U) {
    extra = 1;
    value = lead & 0x1FU;
  } else if ((lead & 0xF0U) == 0xE0U) {
    extra = 2;
    value = lead & 0x0FU;
  } else if ((lead & 0xF8U) == 0xF0U) {
    extra = 3;
    value = lead & 0x07U;
  } else {
    throw std::runtime_error("malformed UTF-8 in resource script");
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) {
      throw std::runtime_error("truncated UTF-8 in resource script");
    }
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 2 * 64 + 2 = 130, then
    // 130 * 64 + 44 = 8364, which is U+20AC.
    value = (value << 6U) | (static_cast<unsigned char>(text[pos++]) & 0x3FU);
  }
  return value;
}

}  // namespace

std::u32string ParseQuoted(const std::string& line, std::size_t& pos) {
  std::u32string out;
  ++pos;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '"') {
      // The doubled quote must be tested before the closing one: "a""b" then reads as a"b instead
      // of ending after the a.
      if (pos + 1 < line.size() && line[pos + 1] == '"') {
        out.push_back(U'"');
        pos += 2;
        continue;
      }
      ++pos;
      return out;
    }
    // A backslash in last place has nothing to escape; it is stored as a plain character and the
    // loop then ends in the unterminated error.
    if (c == '\\' && pos + 1 < line.size()) {
      const char next = line[pos + 1];
      pos += 2;
      switch (next) {
        case 'r':
          out.push_back(U'\r');
          break;
        case 'n':
          out.push_back(U'\n');
          break;
        case 't':
          out.push_back(U'\t');
          break;
        case '\\':
          out.push_back(U'\\');
          break;
        case '"':
          out.push_back(U'"');
          break;
        default:
          throw std::runtime_error("unknown escape in resource script: " + line);
      }
      continue;
    }
    out.push_back(DecodeUtf8(line, pos));
  }
  throw std::runtime_error("unterminated text in resource script: " + line);
}

std::string AsCppLiteral(const std::u32string& text) {
  std::string out = "u\"";
  for (const char32_t c : text) {
    if (c == U'"' || c == U'\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buffer[16];
      if (c > 0xFFFF) {
        static_cast<void>(
            std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(c)));
      } else {
        static_cast<void>(
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c)));
      }
      out += buffer;
    }
  }
  out.push_back('"');
  return out;
}
}  // namespace orx::resource_tools
