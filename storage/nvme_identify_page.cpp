#include "storage/nvme_identify_page.h"

#include <cstddef>

namespace orx {

std::u16string NvmeStringToText(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  for (const std::uint8_t byte : bytes) {
    if (byte == 0) {
      break;
    }
    // Widened like the ATA identify text, so both kinds of drive read alike.
    text.push_back(
        static_cast<char16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(byte))));
  }
  return text;
}

NvmeIdentifyStrings ParseNvmeIdentifyPage(const NvmeIdentifyControllerPage& page) {
  using Layout = NvmeIdentifyControllerLayout;
  const std::span<const std::uint8_t> data(page);
  return {
      NvmeStringToText(data.subspan(offsetof(Layout, model_number), sizeof(Layout::model_number))),
      NvmeStringToText(
          data.subspan(offsetof(Layout, firmware_revision), sizeof(Layout::firmware_revision)))};
}

}  // namespace orx
