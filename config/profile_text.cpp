/*
 * Picks an encoding from a leading byte-order mark, strips the mark, and feeds the decoded lines
 * to a callback until it returns false or the input ends. UTF-16 input is assembled unit by unit
 * and split as it goes, while byte input is split first and decoded line by line, so a file
 * without a mark can mix encodings between lines. The text handed to the callback lives only for
 * that call, so a visitor must copy what it keeps.
 */
#include "config/profile_text.h"

#include <array>

#include "base/wide_text.h"

namespace orx {
namespace {

// Indexed by the byte minus 0x80: byte 0x93 gives index 19, which is U+201C.
constexpr std::array<char16_t, 32> kCp1252High{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

enum class Encoding { kUtf8OrAnsi, kUtf8, kUtf16Le, kUtf16Be };

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  // substr shortens itself at the end of the input, so a file shorter than the mark compares
  // unequal.
  return bytes.substr(0, prefix.size()) == prefix;
}

// Byte lines: split on CR, LF or CR LF.
void ForEachByteLine(std::string_view bytes, const std::function<bool(std::string_view)>& visit) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    // Splitting before decoding cannot tear a UTF-8 character, since CR and LF bytes never occur
    // inside a multibyte sequence.
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      visit(bytes.substr(start));
      return;
    }
    if (!visit(bytes.substr(start, end - start))) {
      return;
    }
    start = end + 1;
    // In "a\r\nb" the CR is at 1, so start becomes 2 and then 3; otherwise the LF would give an
    // extra empty line and shift any line count.
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') {
      ++start;
    }
  }
}

void ForEachUtf16Line(std::string_view bytes, bool little_endian,
                      const std::function<bool(std::u16string_view)>& visit) {
  std::u16string line;
  const std::size_t units = bytes.size() / 2;  // an odd last byte is no character
  bool after_cr = false;
  for (std::size_t i = 0; i < units; ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[(2 * i) + 1]);
    const auto unit =
        static_cast<char16_t>(little_endian ? (first | (second << 8U)) : ((first << 8U) | second));
    // This LF completes a CR LF pair whose line went out at the CR.
    if (unit == u'\n' && after_cr) {
      after_cr = false;
      continue;
    }
    after_cr = unit == u'\r';
    if (unit == u'\r' || unit == u'\n') {
      if (!visit(line)) {
        return;
      }
      line.clear();
      continue;
    }
    line.push_back(unit);
  }
  // Empty after a closing line break, so no extra line is reported.
  if (!line.empty()) {
    visit(line);
  }
}

}  // namespace

std::u16string Windows1252ToWide(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // A plain char may be signed; the cast keeps 0xE9 from becoming negative and missing both
    // ranges.
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte >= 0x80U && byte < 0xA0U ? kCp1252High[byte - 0x80U]
                                                : static_cast<char16_t>(byte));
  }
  return out;
}

void ForEachProfileLine(std::string_view file_bytes,
                        const std::function<bool(std::u16string_view line)>& visit) {
  Encoding encoding = Encoding::kUtf8OrAnsi;
  if (StartsWith(file_bytes, "\xFF\xFE")) {
    encoding = Encoding::kUtf16Le;
    file_bytes.remove_prefix(2);
  } else if (StartsWith(file_bytes, "\xFE\xFF")) {
    encoding = Encoding::kUtf16Be;
    file_bytes.remove_prefix(2);
  } else if (StartsWith(file_bytes, "\xEF\xBB\xBF")) {
    encoding = Encoding::kUtf8;
    file_bytes.remove_prefix(3);
  }
  if (encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be) {
    ForEachUtf16Line(file_bytes, encoding == Encoding::kUtf16Le, visit);
    return;
  }
  ForEachByteLine(file_bytes, [&](std::string_view line) {
    // After a UTF-8 mark even a malformed line stays UTF-8 and never falls back to code page 1252.
    const bool utf8 = encoding == Encoding::kUtf8 || IsValidUtf8(line);
    return visit(utf8 ? Utf8ToWide(line) : Windows1252ToWide(line));
  });
}

}  // namespace orx
