// /proc/cpuinfo as the processor and computer-system records read it, on a fixture
// machine whose other files stay as captured.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const orx::LinuxMachine machine = orx::fuzzing::FixtureMachine("desktop");
  orx::fuzzing::WriteWholeFile(orx::linux_impl::Below(machine.root, "/proc/cpuinfo"),
                               orx::fuzzing::AsText(data, size));
  (void)orx::linux_impl::ReadProcessors(machine);
  (void)orx::linux_impl::ReadComputerSystem(machine);
  return 0;
}
