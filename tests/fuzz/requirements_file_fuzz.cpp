// The requirements-file reader: every encoding, every key, what the reading ignores or
// drops, and the check that tells a downloaded requirements file from anything else.
#include <cstddef>
#include <cstdint>

#include "checks/requirements_review.h"
#include "config/config_acquisition.h"
#include "config/requirements_file_check.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = orx::fuzzing::AsText(data, size);
  const std::filesystem::path file = orx::fuzzing::ScratchFolder() / "OrxConfig.ini";
  orx::fuzzing::WriteWholeFile(file, bytes);
  const orx::PrecheckConfig config = orx::ReadPrecheckConfig(file);
  (void)config;
  const orx::RequirementsReading reading = orx::ReadRequirements(bytes);
  for (const orx::ConfigFinding& finding : orx::ReviewRequirements(reading)) {
    (void)orx::FindingLine("OrxConfig.ini", finding);
  }
  (void)orx::DescribeRequirements(reading.config);
  (void)orx::LooksLikeRequirementsFile(bytes);
  return 0;
}
