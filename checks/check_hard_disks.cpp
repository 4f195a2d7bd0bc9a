// Every physical disk: model list, minimum size, bad sectors, health status and, on a
// legacy BIOS machine, standard boot code in its master boot record.
#include <array>
#include <vector>

#include "base/byte_size_text.h"
#include "base/decimal_text.h"
#include "base/hex_digits.h"
#include "base/wide_text.h"
#include "checks/boot_code.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/own_client.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

constexpr double kMaxReallocatedPercent = 10.0;
constexpr double kPercent = 100.0;
constexpr std::size_t kStandardBootCodeOffset = 2;
constexpr std::uint8_t kStandardBootCodeFirst = 0x8E;
constexpr std::uint8_t kStandardBootCodeSecond = 0xD0;

// More than 10 % of the disk's sectors remapped. A disk that reports no sectors fails as
// soon as any sector was remapped.
bool TooManyBadSectors(std::int64_t total_sectors, std::int64_t reallocated) {
  if (total_sectors == 0) {
    return reallocated > 0;
  }
  return static_cast<double>(reallocated) / static_cast<double>(total_sectors) * kPercent >
         kMaxReallocatedPercent;
}

bool OwnClientInstalled(const std::vector<SoftwareEntry>& software) {
  for (const SoftwareEntry& entry : software) {
    if (!entry.DisplayName.empty() && OccursIn(kOwnClientName, entry.DisplayName)) {
      return true;
    }
  }
  return false;
}

// The reallocated sectors of the last drive whose SMART data was read, however many
// drives there are: the scan cannot tell which drive holds which disk.
std::int64_t ReallocatedSectorsOfLastSmartDrive(const std::vector<PhysicalDriveInfo>& drives) {
  std::int64_t reallocated = 0;
  for (const PhysicalDriveInfo& drive : drives) {
    if (drive.SmartEnabled) {
      reallocated = drive.ReallocatedSectors;
    }
  }
  return reallocated;
}

std::array<Field, 18> DiskFields(const DiskDriveInfo& disk) {
  return {{
      {u"DiskModel", 20, u"\t\t", disk.Model},
      {u"DiskVendor", 20, u"\t\t", disk.DiskVendor},
      {u"DiskSize", 20, u"\t\t", disk.DiskSize},
      {u"DiskType", 20, u"\t\t", disk.DiskType},
      {u"CompressionMethod", 20, u"\t", disk.CompressionMethod},
      {u"DeviceID", 20, u"\t\t", disk.DeviceID},
      {u"FirmwareRevision", 20, u"\t", disk.FirmwareRevision},
      {u"InterfaceType", 20, u"\t\t", disk.InterfaceType},
      {u"PNPDeviceID", 20, u"\t\t", disk.PNPDeviceID},
      {u"SerialNumber", 20, u"\t\t", disk.SerialNumber},
      {u"Status", 20, u"\t\t\t", disk.Status},
      {u"isBootable", 20, u"\t\t", std::int64_t{disk.HasBootSignature ? 1 : 0}},
      {u"Availability", 20, u"\t\t", std::int64_t{static_cast<std::int16_t>(disk.Availability)}},
      {u"BytesPerSector", 20, u"\t\t", std::int64_t{disk.BytesPerSector}},
      {u"Partitions", 20, u"\t\t", std::int64_t{disk.Partitions}},
      {u"Signature", 20, u"\t\t", std::int64_t{static_cast<std::int32_t>(disk.Signature)}},
      {u"Size", 20, u"\t\t\t", disk.Size},
      {u"TotalSectors", 20, u"\t\t", disk.TotalSectors},
  }};
}

void WriteMbrDump(ReportStream& report, const DiskDriveInfo& disk) {
  report << u"\t" << " ----------------MBR-----------" << kEndLine << u"\t";
  std::string dump;
  for (std::size_t i = 0; i < disk.Mbr.size(); ++i) {
    if (i > 0 && i % 8 == 0) {
      dump += "\n\t";
    }
    dump.push_back(kLowerHexDigits[disk.Mbr[i] >> kBitsPerHexDigit]);
    dump.push_back(kLowerHexDigits[disk.Mbr[i] & 0x0FU]);
  }
  report << dump << "\n\n\t"
         << " ----------------MBR END -----------" << kEndLine << kEndLine;
}

void WriteDiskBlock(ReportStream& report, const DiskDriveInfo& disk, std::uint32_t number,
                    orx::ResultCode code) {
  WriteFields(report, DiskFields(disk));
  WriteMbrDump(report, disk);
  report << u"\r\n\n";
  if (code == result::kHardDiskPass) {
    report << "Hard Disk Test Success for disk: " << number;
  } else if (code == result::kClientAlreadyInstalled) {
    report << "Corvane Encryption client is already installed: " << number << ", Error : " << code;
  } else {
    report << "Hard Disk Test FAIL for disk: " << number << ", Error: " << code;
  }
  report << kEndLine << kEndLine;
}

constexpr ListCheckWords kHardDiskWords{u"\r\nHard Disk Details...", "Number Of Hard Disk :\t", 1,
                                        text::kHardDiskDetails, false};

}  // namespace

bool HasStandardBootCode(const DiskDriveInfo& disk) {
  return disk.Mbr[kStandardBootCodeOffset] == kStandardBootCodeFirst &&
         disk.Mbr[kStandardBootCodeOffset + 1] == kStandardBootCodeSecond;
}

CheckOutcome JudgeDisk(const DiskDriveInfo& disk, const PrecheckConfig& config,
                       const DiskSurroundings& surroundings) {
  CheckOutcome outcome{result::kHardDiskPass};
  const auto broken = [&outcome](ResultCode code, std::u16string_view finding) {
    outcome.code = code;
    AddReason(outcome.reason, finding);
  };
  if (!disk.Model.empty() && !config.HDDModelException.empty() &&
      OccursIn(disk.Model, config.HDDModelException)) {
    broken(result::kDiskModelListed, u"model on the exception list");
  }
  const std::u16string& minimum_text = config.HDDMinSizeSupported;
  if (!minimum_text.empty() && minimum_text.size() <= kMaxMinimumSizeDigits && disk.Size > 0) {
    // A minimum that is not a number cannot be applied.
    const std::optional<std::int64_t> minimum = LeadingInt64(minimum_text);
    if (minimum && disk.Size < *minimum) {
      broken(result::kDiskTooSmall, Joined({u"size ", ByteSizeWideText(disk.Size),
                                            u" below the minimum ", ByteSizeWideText(*minimum)}));
    }
  }
  if (TooManyBadSectors(disk.TotalSectors, surroundings.reallocated_sectors)) {
    broken(result::kTooManyBadSectors, Joined({Int64ToText(surroundings.reallocated_sectors),
                                               u" remapped sectors, more than 10 % of ",
                                               Int64ToText(disk.TotalSectors), u" sectors"}));
  }
  if (!OccursIn(u"OK", disk.Status)) {
    broken(result::kDiskStatusNotOk,
           Joined({u"status ", Quoted(disk.Status), u" is not OK (the drive's own verdict)"}));
  }
  if (!HasStandardBootCode(disk) && !surroundings.uefi && disk.HasBootSignature) {
    if (surroundings.own_client_installed) {
      broken(result::kClientAlreadyInstalled,
             u"other boot code in sector 0, and the product's own client is installed");
    } else {
      broken(result::kNonMicrosoftMbr, u"other boot code in sector 0");
    }
  }
  // Under a legacy BIOS the boot code decides; a sector 0 that could not be read
  // (no rights, a failing disk) reads as zeros and must not pass as "no boot code".
  if (!surroundings.uefi && !disk.MbrRead) {
    // Nothing was seen to be wrong unless another rule already failed the disk.
    outcome.kind = outcome.reason.empty() ? FailureKind::kNotDetermined : FailureKind::kNotMet;
    broken(result::kMbrUnreadable, u"sector 0 could not be read");
  }
  return outcome;
}

std::u16string DiskName(std::size_t number, const DiskDriveInfo& disk) {
  const std::u16string number_text = Int64ToText(static_cast<std::int64_t>(number));
  // A disk that reports no model (a virtual disk, some USB bridges) is named by its
  // device alone: an empty "" reads as a fault of the program.
  if (disk.Model.empty()) {
    return Joined({u"disk ", number_text, u" (", disk.DeviceID, u")"});
  }
  return Joined({u"disk ", number_text, u" (", disk.DeviceID, u", ", Quoted(disk.Model), u")"});
}

ResultCode CheckHardDisks(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const std::vector<DiskDriveInfo>& disks = inputs.inventory.DiskDrives;
  DiskSurroundings surroundings{inputs.inventory.Bios.IsUefi,
                                OwnClientInstalled(inputs.inventory.InstalledSoftware), 0};
  std::vector<orx::ResultCode> codes;
  codes.reserve(disks.size());
  // The last failing disk gives the code; the reason names every failing disk, and the
  // outcome is undetermined only when no failing disk was seen to miss a requirement.
  CheckOutcome outcome{result::kHardDiskPass};
  bool any_not_met = false;
  for (std::size_t i = 0; i < disks.size(); ++i) {
    // The drive scan runs afresh for every disk.
    surroundings.reallocated_sectors =
        inputs.rescan_drives() ? ReallocatedSectorsOfLastSmartDrive(inputs.drives) : 0;
    const CheckOutcome disk = JudgeDisk(disks[i], inputs.config, surroundings);
    if (disk.code != result::kHardDiskPass) {
      outcome.code = disk.code;
      AddReason(outcome.reason, Joined({DiskName(i + 1, disks[i]), u": ", disk.reason}));
      any_not_met = any_not_met || disk.kind == FailureKind::kNotMet;
    }
    codes.push_back(disk.code);
  }
  outcome.kind =
      any_not_met || outcome.reason.empty() ? FailureKind::kNotMet : FailureKind::kNotDetermined;

  ListCheckFindings findings;
  findings.count = inputs.inventory.DiskDriveCount;
  findings.write_items = [&disks, &codes](ReportStream& report) {
    for (std::size_t i = 0; i < disks.size(); ++i) {
      WriteDiskBlock(report, disks[i], static_cast<std::uint32_t>(i + 1), codes[i]);
    }
  };
  // Every disk's fields first, then every disk's verdict line.
  for (const DiskDriveInfo& disk : disks) {
    findings.screen.emplace_back().details = ScreenFields(u"\n", DiskFields(disk));
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const NumberedText& line =
        codes[i] == result::kHardDiskPass ? text::kHardDiskPassForDisk : text::kHardDiskFailForDisk;
    findings.screen.emplace_back().result =
        presenter.Text(line) + IntToText(static_cast<std::int32_t>(i + 1));
  }
  findings.outcome = std::move(outcome);
  return PresentListCheck(presenter, kHardDiskWords, std::move(findings));
}

}  // namespace orx
