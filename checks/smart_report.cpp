/*
 * Turns the drive scan's records into two texts, one for the start screen and one for the report.
 * Both take their figures from the single drive that ChosenSmartDrive picks, set them against the
 * limits for hours and temperature, and give way to an "unable" text when the figures cannot be
 * believed. UnreadSmartDrives then adds the disks that gave no data.
 */
#include "checks/smart_report.h"

#include "base/decimal_text.h"
#include "report/text_rule.h"

namespace orx {
namespace {

constexpr std::u16string_view kUnableStart = u"\r\n\r\nUnable to Get SMART DATA ";
constexpr std::u16string_view kUnableReport = u"\r\n\nUnable to Get SMART DATA ";
constexpr std::u16string_view kReportWarning =
    u"WARNING:\r\nThe Total Power On Hour of Hard Disk is Completed. You May Encouter Hard Disk "
    u"Probems";

}  // namespace

// There is no break: each enabled drive overwrites the one before, so with disks 1 and 3 enabled
// disk 3's figures are returned. A failed scan gives nothing, whatever the list holds.
std::optional<PhysicalDriveInfo> ChosenSmartDrive(bool scan_succeeded,
                                                  const std::vector<PhysicalDriveInfo>& drives) {
  std::optional<PhysicalDriveInfo> chosen;
  if (scan_succeeded) {
    for (const PhysicalDriveInfo& drive : drives) {
      if (drive.SmartEnabled) {
        chosen = drive;
      }
    }
  }
  return chosen;
}

std::u16string UnreadSmartDrives(const std::vector<PhysicalDriveInfo>& drives) {
  std::u16string numbers;
  for (std::size_t i = 0; i < drives.size(); ++i) {
    if (!drives[i].SmartEnabled) {
      numbers += numbers.empty() ? u"" : u", ";
      // The index counts from 0 and disks from 1: a drive at index 1 is named disk 2.
      numbers += UIntToText(static_cast<std::uint32_t>(i + 1));
    }
  }
  if (numbers.empty()) {
    return {};
  }
  return u"SMART data could not be read for disk " + numbers;
}

const PhysicalDriveInfo* SmartDriveOfDisk(const std::vector<PhysicalDriveInfo>& drives,
                                          std::size_t number) {
  // Number 0 is turned away before the subtraction, which would wrap round. The pointer leads into
  // the caller's vector and holds only while that is not changed or destroyed.
  return number >= 1 && number <= drives.size() ? &drives[number - 1] : nullptr;
}

StartSmartSummary BuildStartSmartSummary(bool scanned, const std::vector<PhysicalDriveInfo>& drives,
                                         const StringTable& strings) {
  const PhysicalDriveInfo drive = ChosenSmartDrive(scanned, drives).value_or(PhysicalDriveInfo{});
  // Goes negative past the limit: 43000 hours leave 800, 45000 leave -1200.
  const std::int64_t remaining = kPowerOnHoursLimit - drive.PowerOnHours;

  StartSmartSummary summary;
  std::u16string block =
      u"\r\n\t\t\t\tSMART DATA\r\n\n\t Hard Disk Model\t\t\t:\t" + drive.SmartModel +
      u"\r\n\t Hard Disk FirmWare\t\t:\t" + drive.SmartFirmware +
      u"\r\n\t Hard Disk Temperature\t\t:\t" + UIntToText(drive.Temperature) + u" (\u00B0C)" +
      u"\r\n\t Hard Disk Total Power On Hours\t:\t" + Int64ToText(drive.PowerOnHours) +
      u"(Remaining Hours : " + Int64ToText(remaining) + u")" +
      u"\r\n\t Bad Sector Remapped Count\t:\t" + Int64ToText(drive.ReallocatedSectors);
  // Exactly 43800 hours leave 0 and already count as used up.
  if (remaining <= 0) {
    summary.warning = ResolveText(strings, text::kPowerOnHoursWarning);
  }
  // A temperature of 100 is still shown, 101 replaces the whole block.
  if (drive.Temperature > kHighestBelievableTemperature || !scanned) {
    block = kUnableStart;
  }
  // Appended after the replacement above, so the unread disks are named even when the figures are
  // not shown.
  if (const std::u16string unread = UnreadSmartDrives(drives); !unread.empty()) {
    block += u"\r\n\t " + unread;
  }
  summary.details = block + u"\r\n\r\n\r\n" + ResolveText(strings, text::kClickScanToStart);
  return summary;
}

void WriteSmartSection(ReportStream& report, bool scanned,
                       const std::vector<PhysicalDriveInfo>& drives) {
  const PhysicalDriveInfo drive = ChosenSmartDrive(scanned, drives).value_or(PhysicalDriveInfo{});
  const std::int64_t remaining = kPowerOnHoursLimit - drive.PowerOnHours;

  std::u16string section;
  // Unlike the start screen, the report also turns down a temperature of 0 or a count of no
  // power-on hours.
  if (drive.Temperature == 0 || drive.PowerOnHours <= 0) {
    section = kUnableReport;
  } else {
    section = u"\r\n\n\t Hard Disk Model\t\t\t:\t" + drive.SmartModel +
              u"\r\n\t Hard Disk FirmWare\t\t:\t" + drive.SmartFirmware +
              u"\r\n\t Hard Disk Temperature\t\t:\t" + UIntToText(drive.Temperature) +
              u" \u00B0C\r\n\t Hard Disk Total Power On Hours\t:\t" +
              Int64ToText(drive.PowerOnHours) + u"(Remaining Hours : " + Int64ToText(remaining) +
              u")" + u"\r\n\t Bad Sector Remapped Count\t:\t" +
              Int64ToText(drive.ReallocatedSectors);
    if (remaining <= 0) {
      section += u"\n\n\n\n";
      section += kReportWarning;
    }
    // The assignment drops the figures together with any warning appended above.
    if (drive.Temperature > kHighestBelievableTemperature) {
      section = kUnableReport;
    }
  }
  report << u"\r\n" << "Hard Disk Smart Data " << kEndLine;
  report << u"\r\t" << section << kEndLine;
  if (const std::u16string unread = UnreadSmartDrives(drives); !unread.empty()) {
    report << u"\t" << unread << kEndLine;
  }
}

}  // namespace orx
