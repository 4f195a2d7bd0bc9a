// What a disk says about itself: the 512-byte IDENTIFY DEVICE and SMART READ DATA pages
// through the SMART reader, and libata's hex text of the identify words.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "inventory/smart_data.h"
#include "platform/linux/parsing/ata_identity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orx::SectorBuffer page{};
  std::copy_n(data, std::min(size, page.size()), page.begin());
  orx::PhysicalDriveInfo drive;
  orx::ApplyIdentifyData(page, drive);
  orx::ApplySmartAttributes(page, drive);
  (void)orx::AtaStringToText(std::span(data, size));
  (void)orx::linux_impl::ParseAtaIdentity(orx::fuzzing::AsText(data, size));
  return 0;
}
