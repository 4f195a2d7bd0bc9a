// The firmware's SMBIOS structure table, walked and read field by field.
#include <cstddef>
#include <cstdint>

#include "platform/linux/parsing/smbios_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<orx::linux_impl::SmbiosStructure> structures =
      orx::linux_impl::ParseSmbiosTable(std::span(data, size));
  for (const orx::linux_impl::SmbiosStructure& structure : structures) {
    // Every offset, including those past the formatted area, which must give nothing.
    for (std::size_t offset = 0; offset <= structure.Length() + 4; ++offset) {
      (void)structure.Byte(offset);
      (void)structure.Word(offset);
      (void)structure.DoubleWord(offset);
      (void)structure.String(offset);
    }
  }
  (void)orx::linux_impl::InstalledMemoryDevices(structures);
  (void)orx::linux_impl::PopulatedProcessorSockets(structures);
  return 0;
}
