// The disk health summaries: the start screen's SMART block and the report's section.
#ifndef ORX_CHECKS_SMART_REPORT_H
#define ORX_CHECKS_SMART_REPORT_H

#include <optional>
#include <string>

#include "inventory/system_inventory.h"
#include "platform/string_table.h"
#include "report/report_stream.h"

namespace orx {

inline constexpr std::int64_t kPowerOnHoursLimit = 43800;
inline constexpr std::uint32_t kHighestBelievableTemperature = 100;

// What the start screen shows: the details text and, when the disk's power-on hours are
// used up, the warning for the result line (drawn in red).
struct StartSmartSummary {
  std::u16string details;
  std::optional<std::u16string> warning;
};

// The figures of the last drive whose SMART was enabled, or nothing.
[[nodiscard]] std::optional<PhysicalDriveInfo> ChosenSmartDrive(
    bool scan_succeeded, const std::vector<PhysicalDriveInfo>& drives);

// Names the drives whose SMART data could not be read ("SMART data could not be read
// for disk 2, 3"), empty when every drive answered; a drive without data is never passed
// over in silence. The drive scan's n-th drive is disk n, as the hard disk check counts
// disks: not its physical drive number, which on Windows follows the drive letter (Z: is
// drive 23) and would name a disk the hard disk section does not have.
[[nodiscard]] std::u16string UnreadSmartDrives(const std::vector<PhysicalDriveInfo>& drives);

// The drive scan's record for disk `number` (from 1, as the hard disk check counts), if
// the scan has that many drives.
[[nodiscard]] const PhysicalDriveInfo* SmartDriveOfDisk(
    const std::vector<PhysicalDriveInfo>& drives, std::size_t number);

// The start screen's summary of the drive scan (`scanned` false when it failed).
[[nodiscard]] StartSmartSummary BuildStartSmartSummary(bool scanned,
                                                       const std::vector<PhysicalDriveInfo>& drives,
                                                       const StringTable& strings);

// The report's disk health section, from the same drive scan.
void WriteSmartSection(ReportStream& report, bool scanned,
                       const std::vector<PhysicalDriveInfo>& drives);

}  // namespace orx

#endif  // ORX_CHECKS_SMART_REPORT_H
