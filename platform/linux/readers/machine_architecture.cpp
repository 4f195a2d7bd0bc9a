// The kernel's machine name and the Windows codes derived from it.
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// Kernels before 6.1 do not publish their machine name in procfs; the program's own
// target is the best guess then (a 32-bit build on a 64-bit kernel is not a case the
// program is built for).
constexpr std::string_view kBuildMachine =
#if defined(__x86_64__)
    "x86_64";
#elif defined(__aarch64__)
    "aarch64";
#elif defined(__i386__)
    "i686";
#elif defined(__arm__)
    "armv7l";
#else
    "";
#endif

}  // namespace

std::string KernelMachine(const std::filesystem::path& root) {
  const auto arch = ReadAttribute(Below(root, "/proc/sys/kernel/arch"));
  if (arch && !arch->empty()) {
    return *arch;
  }
  return std::string(kBuildMachine);
}

std::uint32_t ProcessorArchitectureCode(std::string_view machine) {
  if (machine == "x86_64" || machine == "amd64") {
    return 9;
  }
  if (machine == "x86" || (machine.size() == 4 && machine[0] == 'i' && machine.ends_with("86"))) {
    return 0;
  }
  if (machine.starts_with("aarch64") || machine == "arm64") {
    return 12;
  }
  if (machine.starts_with("arm")) {
    return 5;
  }
  if (machine == "ia64") {
    return 6;
  }
  if (machine.starts_with("ppc") || machine.starts_with("powerpc")) {
    return 3;
  }
  if (machine.starts_with("mips")) {
    return 1;
  }
  if (machine == "alpha") {
    return 2;
  }
  return 0xFFFF;
}

std::vector<std::uint8_t> ReadSmbiosTable(const std::filesystem::path& root) {
  const auto bytes = ReadFileText(Below(root, "/sys/firmware/dmi/tables/DMI"), 4U << 20U);
  if (!bytes) {
    return {};
  }
  return {bytes->begin(), bytes->end()};
}

}  // namespace orx::linux_impl
