// What each check decides, from the inventory's records and the requirements alone: the
// code and, for a failure, the reason that names the object and the rule. The decisions
// write nothing: the report section, the status lines, the warnings and the failure
// detail are the checks' own business, and so are the stop tests.
#ifndef ORX_CHECKS_CHECK_DECISIONS_H
#define ORX_CHECKS_CHECK_DECISIONS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result_codes.h"
#include "checks/check_outcome.h"
#include "config/precheck_config.h"
#include "inventory/system_inventory.h"

namespace orx {

// 18, or 20, 21 or 22 for the first rule the system breaks: build range, architecture,
// language.
[[nodiscard]] CheckOutcome JudgeOs(const OsInfo& os, const PrecheckConfig& config);

// 27, or 29 when the physical memory is below the minimum.
[[nodiscard]] CheckOutcome JudgeSystem(const ComputerSystemInfo& system,
                                       const PrecheckConfig& config);

struct BiosVerdict : CheckOutcome {
  BiosVerdict() { code = result::kBiosPass; }
  // The serial number is on the boot-loader warning list (and on no exception list).
  bool boot_loader_warning = false;
};
[[nodiscard]] BiosVerdict JudgeBios(const BiosInfo& bios, const PrecheckConfig& config);

// 30, or 32 to 35 for the processor architectures the client does not run on.
[[nodiscard]] CheckOutcome JudgeCpu(const ProcessorInfo& cpu);

// One volume: 46, or the code of the last rule it breaks (48, 49, 50); the reason names
// the volume and every rule it breaks.
[[nodiscard]] CheckOutcome JudgeVolume(const LogicalDiskInfo& volume, const PrecheckConfig& config,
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
// One disk: 39, or the code of the last rule it breaks (41, 42, 68, 43, 44 or 67, 5). The
// reason lists every rule it breaks (the check names the disk); the outcome counts as
// not determined only when an unread sector 0 is all that is wrong with the disk.
[[nodiscard]] CheckOutcome JudgeDisk(const DiskDriveInfo& disk, const PrecheckConfig& config,
                                     const DiskSurroundings& surroundings);

// "disk 2 (/dev/sdb, \"EXAMPLE SSD\")", or "disk 1 (/dev/vda)" for a disk without a model:
// the number as the hard disk check counts disks.
[[nodiscard]] std::u16string DiskName(std::size_t number, const DiskDriveInfo& disk);

struct HotfixVerdict : CheckOutcome {
  HotfixVerdict() { code = result::kHotfixPass; }
  // The position of the first listed identifier, which decides.
  std::optional<std::size_t> listed;
};
[[nodiscard]] HotfixVerdict JudgeHotfixes(const std::vector<std::u16string>& hotfix_ids,
                                          const PrecheckConfig& config);

struct SoftwareVerdict : CheckOutcome {
  SoftwareVerdict() { code = result::kSoftwarePass; }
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
