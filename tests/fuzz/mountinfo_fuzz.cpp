// /proc/self/mountinfo: the line parser alone, then the volume list of a fixture machine
// that mounts what the input says.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "platform/linux/parsing/mount_info.h"
#include "platform/linux/readers/local_volumes.h"
#include "platform/linux/readers/system_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = orx::fuzzing::AsText(data, size);
  (void)orx::linux_impl::ParseMountInfo(text);
  (void)orx::linux_impl::DecodeMountEscapes(text);
  static const std::filesystem::path root = orx::fuzzing::FixtureMachineCopy("desktop");
  orx::fuzzing::WriteWholeFile(orx::linux_impl::Below(root, "/proc/self/mountinfo"), text);
  const orx::linux_impl::BlockDevices devices(root);
  (void)orx::linux_impl::ListLocalVolumes(devices);
  return 0;
}
