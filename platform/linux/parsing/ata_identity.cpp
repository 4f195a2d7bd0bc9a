#include "platform/linux/parsing/ata_identity.h"

#include <charconv>
#include <vector>

#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

constexpr std::size_t kWordCount = 256;

bool IsAtaPortName(const std::string& name) {
  return name.size() > 3 && name.starts_with("ata") &&
         name.find_first_not_of("0123456789", 3) == std::string::npos;
}

// Two characters per word, the first in the high byte; blanks pad the field.
std::string WordsToText(const std::vector<std::uint16_t>& words, std::size_t first,
                        std::size_t count) {
  std::string text;
  for (std::size_t i = first; i < first + count; ++i) {
    text.push_back(static_cast<char>(words[i] >> 8U));
    text.push_back(static_cast<char>(words[i] & 0xFFU));
  }
  const std::size_t zero = text.find('\0');
  return std::string(Trim(text.substr(0, zero)));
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
    const std::size_t end = std::min(words_text.find_first_of(" \t\r\n", start), words_text.size());
    std::uint16_t word = 0;
    const auto [last, error] =
        std::from_chars(words_text.data() + start, words_text.data() + end, word, 16);
    if (error != std::errc() || last != words_text.data() + end) {
      return std::nullopt;
    }
    words.push_back(word);
    pos = end;
  }
  if (words.size() != kWordCount) {
    return std::nullopt;
  }
  AtaIdentity identity{WordsToText(words, 27, 20), WordsToText(words, 10, 10),
                       WordsToText(words, 23, 4)};
  if (identity.model.empty()) {
    return std::nullopt;
  }
  return identity;
}

std::optional<AtaIdentity> ReadAtaIdentity(const std::filesystem::path& device_folder) {
  std::error_code error;
  std::filesystem::path place = std::filesystem::canonical(device_folder, error);
  if (error) {
    return std::nullopt;
  }
  // The SCSI device sits below its ATA port: .../ata1/host0/target0:0:0/0:0:0:0.
  while (place.has_relative_path() && !IsAtaPortName(place.filename().string())) {
    place = place.parent_path();
  }
  if (!place.has_relative_path()) {
    return std::nullopt;
  }
  // A SATA port drives one device: ata1/link1/dev1.0/ata_device/dev1.0/id.
  for (const std::string& link : ListFolder(place)) {
    if (!link.starts_with("link")) {
      continue;
    }
    for (const std::string& device : ListFolder(place / link)) {
      if (!device.starts_with("dev")) {
        continue;
      }
      const std::optional<std::string> words =
          ReadFileText(place / link / device / "ata_device" / device / "id", 8192);
      if (words) {
        if (std::optional<AtaIdentity> identity = ParseAtaIdentity(*words)) {
          return identity;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace orx::linux_impl
