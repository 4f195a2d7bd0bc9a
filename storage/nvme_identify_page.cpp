/*
 * Slices the model and firmware fields out of an Identify Controller page at offsets taken from
 * its layout struct, so field positions live in one place. Unlike ATA text, the bytes need no
 * swapping before conversion.
 */
#include "storage/nvme_identify_page.h"

#include <cstddef>

#include "storage/identify_text.h"

namespace orx {

std::u16string NvmeStringToText(std::span<const std::uint8_t> bytes) {
  return IdentifyBytesToText(bytes);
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
