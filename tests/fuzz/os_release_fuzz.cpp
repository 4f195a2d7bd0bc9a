// os-release and the shell-style assignment reader behind it.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

// Looks up four keys in the raw input directly, then writes the same bytes over /etc/os-release in
// a fixture copy made once per process and runs the full operating-system reader on that machine.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = orx::fuzzing::AsText(data, size);
  for (const std::string_view key : {"NAME", "VERSION_ID", "PRETTY_NAME", "ID"}) {
    (void)orx::linux_impl::AssignedValue(text, key);
  }
  static const orx::LinuxMachine machine = orx::fuzzing::FixtureMachine("desktop");
  orx::fuzzing::WriteWholeFile(orx::linux_impl::Below(machine.root, "/etc/os-release"), text);
  (void)orx::linux_impl::ReadOperatingSystem(machine);
  return 0;
}
