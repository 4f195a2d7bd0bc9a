// Every physical disk: model list, minimum size, bad sectors, health status and, on a
// legacy BIOS machine, standard boot code in its master boot record.
#include <array>
#include <vector>

#include "base/decimal_text.h"
#include "base/hex_digits.h"
#include "base/wide_text.h"
#include "checks/boot_code.h"
#include "checks/check_decisions.h"
#include "checks/own_client.h"
#include "checks/precheck_engine.h"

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

std::u16string DiskDetails(const DiskDriveInfo& disk) {
  return u"\n\n\t\t DiskModel\t\t:\t" + disk.Model + u"\n\t\t DiskVendor\t\t:\t" + disk.DiskVendor +
         u"\n\t\t DiskSize\t\t:\t" + disk.DiskSize + u"\n\t\t DiskType\t\t:\t" + disk.DiskType +
         u"\n\t\t CompressionMethod\t:\t" + disk.CompressionMethod + u"\n\t\t DeviceID\t\t:\t" +
         disk.DeviceID + u"\n\t\t FirmwareRevision\t:\t" + disk.FirmwareRevision +
         u"\n\t\t InterfaceType\t\t:\t" + disk.InterfaceType + u"\n\t\t PNPDeviceID\t\t:\t" +
         disk.PNPDeviceID + u"\n\t\t SerialNumber\t\t:\t" + disk.SerialNumber +
         u"\n\t\t Status\t\t\t:\t" + disk.Status + u"\n\t\t isBootable\t\t:\t" +
         IntToText(disk.HasBootSignature ? 1 : 0) + u"\n\t\t Availability\t\t:\t" +
         IntToText(static_cast<std::int16_t>(disk.Availability)) + u"\n\t\t BytesPerSector\t\t:\t" +
         UIntToText(disk.BytesPerSector) + u"\n\t\t Partitions\t\t:\t" +
         UIntToText(disk.Partitions) + u"\n\t\t Signature\t\t:\t" +
         IntToText(static_cast<std::int32_t>(disk.Signature)) + u"\n\t\t Size\t\t\t:\t" +
         Int64ToText(disk.Size) + u"\n\t\t TotalSectors\t\t:\t" + Int64ToText(disk.TotalSectors);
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
  report << u"\t" << "DiskModel           :\t" << disk.Model << kEndLine;
  report << u"\t" << "DiskVendor          :\t" << disk.DiskVendor << kEndLine;
  report << u"\t" << "DiskSize            :\t" << disk.DiskSize << kEndLine;
  report << u"\t" << "DiskType            :\t" << disk.DiskType << kEndLine;
  report << u"\t" << "CompressionMethod   :\t" << disk.CompressionMethod << kEndLine;
  report << u"\t" << "DeviceID            :\t" << disk.DeviceID << kEndLine;
  report << u"\t" << "FirmwareRevision    :\t" << disk.FirmwareRevision << kEndLine;
  report << u"\t" << "InterfaceType       :\t" << disk.InterfaceType << kEndLine;
  report << u"\t" << "PNPDeviceID         :\t" << disk.PNPDeviceID << kEndLine;
  report << u"\t" << "SerialNumber        :\t" << disk.SerialNumber << kEndLine;
  report << u"\t" << "Status              :\t" << disk.Status << kEndLine;
  report << u"\t" << "isBootable          :\t" << disk.HasBootSignature << kEndLine;
  report << u"\t" << "Availability        :\t" << static_cast<std::int16_t>(disk.Availability)
         << kEndLine;
  report << u"\t" << "BytesPerSector      :\t" << disk.BytesPerSector << kEndLine;
  report << u"\t" << "Partitions          :\t" << disk.Partitions << kEndLine;
  report << u"\t" << "Signature           :\t" << static_cast<std::int32_t>(disk.Signature)
         << kEndLine;
  report << u"\t" << "Size                :\t" << disk.Size << kEndLine;
  report << u"\t" << "TotalSectors        :\t" << disk.TotalSectors << kEndLine;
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

}  // namespace

bool HasStandardBootCode(const DiskDriveInfo& disk) {
  return disk.Mbr[kStandardBootCodeOffset] == kStandardBootCodeFirst &&
         disk.Mbr[kStandardBootCodeOffset + 1] == kStandardBootCodeSecond;
}

orx::ResultCode JudgeDisk(const DiskDriveInfo& disk, const PrecheckConfig& config,
                          const DiskSurroundings& surroundings) {
  orx::ResultCode code = result::kHardDiskPass;
  if (!disk.Model.empty() && !config.HDDModelException.empty() &&
      OccursIn(disk.Model, config.HDDModelException)) {
    code = result::kDiskModelListed;
  }
  const std::u16string& minimum_text = config.HDDMinSizeSupported;
  if (!minimum_text.empty() && minimum_text.size() <= kMaxMinimumSizeDigits && disk.Size > 0) {
    // A minimum that is not a number cannot be applied.
    const std::optional<std::int64_t> minimum = LeadingInt64(minimum_text);
    if (minimum && disk.Size < *minimum) {
      code = result::kDiskTooSmall;
    }
  }
  if (TooManyBadSectors(disk.TotalSectors, surroundings.reallocated_sectors)) {
    code = result::kTooManyBadSectors;
  }
  if (!OccursIn(u"OK", disk.Status)) {
    code = result::kDiskStatusNotOk;
  }
  if (!HasStandardBootCode(disk) && !surroundings.uefi && disk.HasBootSignature) {
    code = surroundings.own_client_installed ? result::kClientAlreadyInstalled
                                             : result::kNonMicrosoftMbr;
  }
  // Under a legacy BIOS the boot code decides; a sector 0 that could not be read
  // (no rights, a failing disk) reads as zeros and must not pass as "no boot code".
  if (!surroundings.uefi && !disk.MbrRead) {
    code = result::kMbrUnreadable;
  }
  return code;
}

orx::ResultCode PrecheckEngine::CheckHardDisks() {
  const std::vector<DiskDriveInfo>& disks = Inventory.DiskDrives;
  ReportFile << kEndLine << kEndLine << u"\r\nHard Disk Details..." << kEndLine;
  ReportFile << u"\t" << "Number Of Hard Disk :\t" << Inventory.DiskDriveCount << kEndLine;

  DiskSurroundings surroundings{Inventory.Bios.IsUefi,
                                OwnClientInstalled(Inventory.InstalledSoftware), 0};
  std::vector<orx::ResultCode> codes;
  codes.reserve(disks.size());
  orx::ResultCode last_failure = result::kHardDiskPass;
  for (std::size_t i = 0; i < disks.size(); ++i) {
    // The drive scan runs afresh for every disk.
    surroundings.reallocated_sectors =
        ScanPhysicalDrives() ? ReallocatedSectorsOfLastSmartDrive(PhysicalDrives) : 0;
    const orx::ResultCode code = JudgeDisk(disks[i], Config, surroundings);
    if (code != result::kHardDiskPass) {
      last_failure = code;
    }
    codes.push_back(code);
    if (ReportFile.IsOpen()) {
      WriteDiskBlock(ReportFile, disks[i], static_cast<std::uint32_t>(i + 1), code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kHardDiskDetails) + UIntToText(Inventory.DiskDriveCount));
  for (const DiskDriveInfo& disk : disks) {
    SetDetails(DiskDetails(disk));
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const NumberedText& line =
        codes[i] == result::kHardDiskPass ? text::kHardDiskPassForDisk : text::kHardDiskFailForDisk;
    SetResult(Text(line) + IntToText(static_cast<std::int32_t>(i + 1)));
  }
  ResultCode = last_failure;
  return ResultCode;
}

}  // namespace orx
