// The udev database entry of the first disk (b8:0, sda) as the disk records read it.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "platform/linux/readers/block_devices.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

// Writes the input over the disk's udev entry in a fixture copy kept for the whole process, then
// builds BlockDevices anew so that it is made after the write, decodes the property values it
// yields and the raw input, and reads the disk drives.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const orx::LinuxMachine machine = orx::fuzzing::FixtureMachine("desktop");
  const std::string_view text = orx::fuzzing::AsText(data, size);
  orx::fuzzing::WriteWholeFile(orx::linux_impl::Below(machine.root, "/run/udev/data/b8:0"), text);
  const orx::linux_impl::BlockDevices devices(machine.root);
  for (const auto& [name, value] : devices.UdevProperties("sda")) {
    (void)orx::linux_impl::DecodeUdevEscapes(value);
  }
  (void)orx::linux_impl::DecodeUdevEscapes(text);
  (void)orx::linux_impl::ReadDiskDrives(machine);
  return 0;
}
