// What a disk says about itself: the 512-byte IDENTIFY DEVICE and SMART READ DATA pages
// through their parsers, and libata's hex text of the identify words.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "platform/linux/parsing/ata_identity.h"
#include "storage/ata_identify_page.h"
#include "storage/smart_attribute_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orx::SectorBuffer page{};
  std::copy_n(data, std::min(size, page.size()), page.begin());
  (void)orx::ParseAtaIdentifyPage(page);
  (void)orx::ParseSmartAttributePage(page);
  (void)orx::AtaStringToText(std::span(data, size));
  (void)orx::linux_impl::ParseAtaIdentity(orx::fuzzing::AsText(data, size));
  return 0;
}
