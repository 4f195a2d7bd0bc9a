// Every fixed volume: a supported file system, enough free space on the system volume,
// and no volume encryption already switched on.
#include <vector>

#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

constexpr std::uint32_t kBitLockerProtectionOn = 1;

std::u16string VolumeDetails(const LogicalDiskInfo& volume) {
  return u"\n\n\n\t\t VolumeDriveLetter\t\t:\t" + volume.Caption +
         u"\n\t\t VolumeFileSystem\t\t:\t" + volume.FileSystem +
         u"\n\t\t VolumeSerialNumber\t\t:\t" + volume.VolumeSerialNumber +
         u"\n\t\t VollumeFreeSpace\t\t:\t" + Int64ToText(volume.FreeSpace) +
         u"\n\t\t VolumeSize\t\t\t:\t" + Int64ToText(volume.Size) + u"\n\t\t VolumeDirty\t\t\t:\t" +
         IntToText(volume.VolumeDirty ? 1 : 0) + u"\n\t\t BitLockerProtectionStatus\t:\t" +
         UIntToText(volume.BitLockerProtectionStatus);
}

void WriteVolumeSection(ReportStream& report, const SystemInventory& inventory,
                        const std::vector<orx::ResultCode>& codes) {
  report << kEndLine << kEndLine << u"\r\nVolume Details..." << kEndLine;
  report << u"\t" << "Number of Volumes           :\t" << inventory.LogicalDiskCount << kEndLine;
  if (!report.IsOpen()) {
    return;
  }
  for (std::size_t i = 0; i < inventory.LogicalDisks.size(); ++i) {
    const LogicalDiskInfo& volume = inventory.LogicalDisks[i];
    report << u"\t" << "VolumeDriveLetter           :\t" << volume.Caption << kEndLine;
    report << u"\t" << "VolumeFileSystem            :\t" << volume.FileSystem << kEndLine;
    report << u"\t" << "VolumeSerialNumber          :\t" << volume.VolumeSerialNumber << kEndLine;
    report << u"\t" << "VollumeFreeSpace            :\t" << volume.FreeSpace << kEndLine;
    report << u"\t" << "VolumeSize                  :\t" << volume.Size << kEndLine;
    report << u"\t" << "VolumeDirty                 :\t" << volume.VolumeDirty << kEndLine;
    report << u"\t" << "BitLockerProtectionStatus   :\t" << volume.BitLockerProtectionStatus
           << kEndLine;
    if (codes[i] == result::kVolumePass) {
      report << u"\r\n\n" << "Volume Test PASS...     " << kEndLine;
    } else {
      report << u"\r\n\n"
             << "Volume Test Fail on Drive " << volume.Caption << "Error: " << codes[i] << kEndLine;
    }
  }
}

}  // namespace

orx::ResultCode JudgeVolume(const LogicalDiskInfo& volume, const PrecheckConfig& config,
                            const std::u16string& system_drive) {
  orx::ResultCode code = result::kVolumePass;
  if (!config.FSSupported.empty() && !OccursIn(volume.FileSystem, config.FSSupported)) {
    code = result::kFileSystemUnsupported;
  }
  if (!config.MinSize.empty() && volume.Caption == system_drive) {
    // A minimum that is not a number cannot be applied.
    const std::optional<std::int64_t> minimum = LeadingInt64(config.MinSize);
    if (minimum && volume.FreeSpace <= *minimum) {
      code = result::kFreeSpaceTooSmall;
    }
  }
  if (volume.BitLockerProtectionStatus == kBitLockerProtectionOn) {
    code = result::kBitLockerOn;
  }
  return code;
}

orx::ResultCode PrecheckEngine::CheckVolumes() {
  const std::vector<LogicalDiskInfo>& volumes = Inventory.LogicalDisks;
  // One verdict per volume, however many volumes the machine has.
  std::vector<orx::ResultCode> codes;
  codes.reserve(volumes.size());
  for (const LogicalDiskInfo& volume : volumes) {
    codes.push_back(JudgeVolume(volume, Config, Inventory.Os.SystemDrive));
  }
  WriteVolumeSection(ReportFile, Inventory, codes);

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kVolumeDetails) + UIntToText(Inventory.LogicalDiskCount));
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const LogicalDiskInfo& volume = volumes[i];
    SetDetails(VolumeDetails(volume));
    if (codes[i] != result::kVolumePass) {
      SetResult(Text(text::kVolumeFailForDrive) + volume.Caption);
      FailureDetail = Text(text::kVolumeFailOnDrive) + volume.Caption +
                      Text(text::kVolumeErrorCode) + IntToText(codes[i]);
      ResultCode = codes[i];
      return ResultCode;
    }
    SetResult(Text(text::kVolumePassForDrive) + volume.Caption);
    Pause(2000);
  }
  ResultCode = result::kVolumePass;
  return ResultCode;
}

}  // namespace orx
