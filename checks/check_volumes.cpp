// Every fixed volume: a supported file system, enough free space on the system volume,
// and no volume encryption already switched on.
#include <array>
#include <vector>

#include "base/byte_size_text.h"
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

constexpr std::uint32_t kBitLockerProtectionOn = 1;

std::array<Field, 7> VolumeFields(const LogicalDiskInfo& volume) {
  return {{
      {u"VolumeDriveLetter", 28, u"\t\t", volume.Caption},
      {u"VolumeFileSystem", 28, u"\t\t", volume.FileSystem},
      {u"VolumeSerialNumber", 28, u"\t\t", volume.VolumeSerialNumber},
      {u"VollumeFreeSpace", 28, u"\t\t", volume.FreeSpace},
      {u"VolumeSize", 28, u"\t\t\t", volume.Size},
      {u"VolumeDirty", 28, u"\t\t\t", std::int64_t{volume.VolumeDirty ? 1 : 0}},
      {u"BitLockerProtectionStatus", 28, u"\t", std::int64_t{volume.BitLockerProtectionStatus}},
  }};
}

void WriteVolumeSection(ReportStream& report, const SystemInventory& inventory,
                        const std::vector<CheckOutcome>& outcomes) {
  report << kEndLine << kEndLine << u"\r\nVolume Details..." << kEndLine;
  report << u"\t" << "Number of Volumes           :\t" << inventory.LogicalDiskCount << kEndLine;
  if (!report.IsOpen()) {
    return;
  }
  for (std::size_t i = 0; i < inventory.LogicalDisks.size(); ++i) {
    const LogicalDiskInfo& volume = inventory.LogicalDisks[i];
    WriteFields(report, VolumeFields(volume));
    if (outcomes[i].code == result::kVolumePass) {
      report << u"\r\n\n" << "Volume Test PASS...     " << kEndLine;
    } else {
      report << u"\r\n\n"
             << "Volume Test Fail on Drive " << volume.Caption << "Error: " << outcomes[i].code
             << kEndLine;
    }
  }
}

}  // namespace

CheckOutcome JudgeVolume(const LogicalDiskInfo& volume, const PrecheckConfig& config,
                         const std::u16string& system_drive) {
  CheckOutcome outcome{result::kVolumePass};
  if (!config.FSSupported.empty() && !OccursIn(volume.FileSystem, config.FSSupported)) {
    outcome.code = result::kFileSystemUnsupported;
    AddReason(outcome.reason, Joined({u"file system ", Quoted(volume.FileSystem),
                                      u" not among the supported ", Quoted(config.FSSupported)}));
  }
  if (!config.MinSize.empty() && volume.Caption == system_drive) {
    // A minimum that is not a number cannot be applied.
    const std::optional<std::int64_t> minimum = LeadingInt64(config.MinSize);
    if (minimum && volume.FreeSpace <= *minimum) {
      outcome.code = result::kFreeSpaceTooSmall;
      AddReason(outcome.reason, Joined({u"free space ", ByteSizeWideText(volume.FreeSpace),
                                        u" not above the minimum ", ByteSizeWideText(*minimum)}));
    }
  }
  if (volume.BitLockerProtectionStatus == kBitLockerProtectionOn) {
    outcome.code = result::kBitLockerOn;
    AddReason(outcome.reason, u"volume encryption (BitLocker) is on");
  }
  if (outcome.code != result::kVolumePass) {
    outcome.reason = Joined({u"volume ", Quoted(volume.Caption), u": ", outcome.reason});
  }
  return outcome;
}

orx::ResultCode PrecheckEngine::CheckVolumes() {
  const std::vector<LogicalDiskInfo>& volumes = Inventory.LogicalDisks;
  // One verdict per volume, however many volumes the machine has.
  std::vector<CheckOutcome> outcomes;
  outcomes.reserve(volumes.size());
  for (const LogicalDiskInfo& volume : volumes) {
    outcomes.push_back(JudgeVolume(volume, Config, Inventory.Os.SystemDrive));
  }
  WriteVolumeSection(ReportFile, Inventory, outcomes);
  Outcome = {result::kVolumePass};

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kVolumeDetails) + UIntToText(Inventory.LogicalDiskCount));
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const LogicalDiskInfo& volume = volumes[i];
    SetDetails(ScreenFields(u"\n\n", VolumeFields(volume)));
    // The first failing volume decides; the screen stops there.
    if (outcomes[i].code != result::kVolumePass) {
      SetResult(Text(text::kVolumeFailForDrive) + volume.Caption);
      FailureDetail = Text(text::kVolumeFailOnDrive) + volume.Caption +
                      Text(text::kVolumeErrorCode) + IntToText(outcomes[i].code);
      Outcome = outcomes[i];
      ResultCode = outcomes[i].code;
      return ResultCode;
    }
    SetResult(Text(text::kVolumePassForDrive) + volume.Caption);
    Pause(2000);
  }
  ResultCode = result::kVolumePass;
  return ResultCode;
}

}  // namespace orx
