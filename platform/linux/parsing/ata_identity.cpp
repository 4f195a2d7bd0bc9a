/*
 * Turns the hex text of a disk's IDENTIFY words into model, serial and firmware strings.
 * ParseAtaIdentity first collects the full set of words, then WordsToText cuts each string from
 * its fixed word range, so those ranges can be indexed without further checks.
 */
#include "platform/linux/parsing/ata_identity.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace orx::linux_impl {
namespace {

constexpr std::size_t kWordCount = 256;

// Without the white space around it.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n\r\v\f");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\n\r\v\f") - first + 1);
}

// Two characters per word, the first in the high byte; blanks pad the field.
std::string WordsToText(const std::vector<std::uint16_t>& words, std::size_t first,
                        std::size_t count) {
  std::string text;
  for (std::size_t i = first; i < first + count; ++i) {
    text.push_back(static_cast<char>(words[i] >> 8U));
    text.push_back(static_cast<char>(words[i] & 0xFFU));
  }
  // Text ends at the first zero byte, if there is one; the word 5354 gives "ST".
  const std::size_t zero = text.find('\0');
  return std::string(TrimBlanks(std::string_view(text).substr(0, zero)));
}

}  // namespace

std::optional<AtaIdentity> ParseAtaIdentity(std::string_view words_text) {
  std::vector<std::uint16_t> words;
  words.reserve(kWordCount);
  std::size_t pos = 0;
  while (pos < words_text.size() && words.size() < kWordCount) {
    const std::size_t start = words_text.find_first_not_of(" \t\r\n", pos);
    if (start == std::string_view::npos) {
      break;
    }
    // The last word may have no blank after it; min turns npos into the end of the text.
    const std::size_t end = std::min(words_text.find_first_of(" \t\r\n", start), words_text.size());
    std::uint16_t word = 0;
    const auto [last, error] =
        std::from_chars(words_text.data() + start, words_text.data() + end, word, 16);
    // The whole word must be hex and fit 16 bits: "12G4", "0x12" and "12345" each reject the
    // entire text.
    if (error != std::errc() || last != words_text.data() + end) {
      return std::nullopt;
    }
    words.push_back(word);
    pos = end;
  }
  if (words.size() != kWordCount) {
    return std::nullopt;
  }
  // Word 27 starts the model (40 characters), word 10 the serial (20) and word 23 the firmware
  // (8).
  AtaIdentity identity{WordsToText(words, 27, 20), WordsToText(words, 10, 10),
                       WordsToText(words, 23, 4)};
  // A blank model voids the identity, while an empty serial or firmware is passed on.
  if (identity.model.empty()) {
    return std::nullopt;
  }
  return identity;
}

}  // namespace orx::linux_impl
