// --check-config [FILE]: the requirements file read exactly as a scan reads it, each of
// the 17 requirements with its meaning, and what the reading ignored, dropped or read
// otherwise than written. Nothing is downloaded and nothing is scanned.
#ifndef ORX_APP_CONFIG_CHECK_COMMAND_H
#define ORX_APP_CONFIG_CHECK_COMMAND_H

#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/kernel_services.h"

namespace orx {

inline constexpr int kConfigCheckClean = 0;
inline constexpr int kConfigCheckFindings = 1;
// The same code as a scan that finds no requirements file.
inline constexpr int kConfigCheckNoFile = 101;

// Checks `file`, or without one the OrxConfig.ini a scan would read. The requirements
// and findings go to `out`, a file that cannot be used to `err`.
int RunConfigCheck(const KernelServices& kernel, const std::optional<std::filesystem::path>& file,
                   std::ostream& out, std::ostream& err);

}  // namespace orx

#endif  // ORX_APP_CONFIG_CHECK_COMMAND_H
