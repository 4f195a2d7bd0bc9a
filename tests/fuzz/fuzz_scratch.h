// Scratch space for fuzz targets whose parser reads files: a private folder, in memory
// where the machine offers one, that lives as long as the fuzzing process.
#ifndef ORX_TESTS_FUZZ_FUZZ_SCRATCH_H
#define ORX_TESTS_FUZZ_FUZZ_SCRATCH_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/linux/linux_machine.h"

namespace orx::fuzzing {

// The process's own folder, created at the first call.
[[nodiscard]] const std::filesystem::path& ScratchFolder();

// A copy of the fixture machine `name` (tests/fixtures/linux/<name>), made at the first
// call for that name, links kept as links.
[[nodiscard]] std::filesystem::path FixtureMachineCopy(std::string_view name);

// The fixture machine `name`'s copy as the Linux readers take it, with no volume
// measurements and no drive commands.
[[nodiscard]] LinuxMachine FixtureMachine(std::string_view name);

// Replaces the file at `path` (folders created as needed) with `bytes`.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

[[nodiscard]] inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace orx::fuzzing

#endif  // ORX_TESTS_FUZZ_FUZZ_SCRATCH_H
