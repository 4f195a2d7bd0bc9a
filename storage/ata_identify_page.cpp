/*
 * Extracts the model and firmware text from an IDENTIFY DEVICE sector by undoing the byte swap
 * inside each 16-bit word, then leaving the zero cut and widening to IdentifyBytesToText.
 */
#include "storage/ata_identify_page.h"

#include <algorithm>
#include <array>

#include "storage/identify_text.h"

namespace orx {
namespace {

constexpr std::size_t kFirmwareOffset = 46;
constexpr std::size_t kFirmwareLength = 8;
constexpr std::size_t kModelOffset = 54;
constexpr std::size_t kModelLength = 40;
static_assert(kFirmwareOffset + kFirmwareLength == kModelOffset);
static_assert(kModelOffset + kModelLength <= kSectorBytes);

}  // namespace

std::u16string AtaStringToText(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 260> work{};
  // Input beyond 258 bytes is dropped, which leaves zeros at the end of the buffer. The whole
  // buffer is passed on, so those zeros are what end a full 40-byte field.
  const std::size_t length = std::min(bytes.size(), work.size() - 2);
  for (std::size_t k = 0; k < length; k += 2) {
    // The bytes "bA" become "Ab"; an odd last byte gets a zero before it and is therefore cut off.
    work[k] = k + 1 < bytes.size() ? bytes[k + 1] : 0;
    work[k + 1] = bytes[k];
  }
  return IdentifyBytesToText(work);
}

AtaIdentifyStrings ParseAtaIdentifyPage(const SectorBuffer& page) {
  const std::span<const std::uint8_t> data(page);
  return {AtaStringToText(data.subspan(kModelOffset, kModelLength)),
          AtaStringToText(data.subspan(kFirmwareOffset, kFirmwareLength))};
}

}  // namespace orx
