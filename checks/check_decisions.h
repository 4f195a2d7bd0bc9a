// What each check decides, from the inventory's records and the requirements alone.
// The decisions write nothing: the report section, the status lines, the warnings and
// the failure detail are the checks' own business, and so are the stop tests.
#ifndef ORX_CHECKS_CHECK_DECISIONS_H
#define ORX_CHECKS_CHECK_DECISIONS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result_codes.h"
#include "config/precheck_config.h"
#include "inventory/system_inventory.h"

namespace orx {

// 18, or 20, 21 or 22 for the first rule the system breaks: build range, architecture,
// language.
[[nodiscard]] ResultCode JudgeOs(const OsInfo& os, const PrecheckConfig& config);

// 27, or 29 when the physical memory is below the minimum.
[[nodiscard]] ResultCode JudgeSystem(const ComputerSystemInfo& system,
                                     const PrecheckConfig& config);

struct BiosVerdict {
  ResultCode code = result::kBiosPass;
  // The serial number is on the boot-loader warning list (and on no exception list).
  bool boot_loader_warning = false;
};
[[nodiscard]] BiosVerdict JudgeBios(const BiosInfo& bios, const PrecheckConfig& config);

// 30, or 32 to 35 for the processor architectures the client does not run on.
[[nodiscard]] ResultCode JudgeCpu(const ProcessorInfo& cpu);

// One volume: 46, or the code of the last rule it breaks (48, 49, 50).
[[nodiscard]] ResultCode JudgeVolume(const LogicalDiskInfo& volume, const PrecheckConfig& config,
                                     const std::u16string& system_drive);

// A disk minimum written with more characters than this is not applied.
inline constexpr std::size_t kMaxMinimumSizeDigits = 19;

// What a disk is judged by besides its own record.
struct DiskSurroundings {
  bool uefi = false;
  // The product's own volume encryption is among the installed programs.
  bool own_client_installed = false;
  // The figure the drive scan gave when the disk was judged.
  std::int64_t reallocated_sectors = 0;
};
// One disk: 39, or the code of the last rule it breaks (41, 42, 68, 43, 44 or 67, 5).
[[nodiscard]] ResultCode JudgeDisk(const DiskDriveInfo& disk, const PrecheckConfig& config,
                                   const DiskSurroundings& surroundings);

struct HotfixVerdict {
  ResultCode code = result::kHotfixPass;
  // The position of the first listed identifier, which decides.
  std::optional<std::size_t> listed;
};
[[nodiscard]] HotfixVerdict JudgeHotfixes(const std::vector<std::u16string>& hotfix_ids,
                                          const PrecheckConfig& config);

struct SoftwareVerdict {
  ResultCode code = result::kSoftwarePass;
  // The position of the entry that decides (58 or 67); the entries after it are not
  // examined.
  std::optional<std::size_t> deciding;
  // The positions of the entries on the warning list, before the deciding one.
  std::vector<std::size_t> warned;
};
[[nodiscard]] SoftwareVerdict JudgeInstalledSoftware(const std::vector<SoftwareEntry>& software,
                                                     const PrecheckConfig& config);

}  // namespace orx

#endif  // ORX_CHECKS_CHECK_DECISIONS_H
