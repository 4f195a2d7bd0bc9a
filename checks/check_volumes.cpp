// Every fixed volume: a supported file system, enough free space on the system volume,
// and no volume encryption already switched on.
#include <array>
#include <vector>

#include "base/byte_size_text.h"
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

// Only this status fails a volume; any other value passes the encryption rule.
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

// The two vectors are matched by index, so outcomes needs one entry for each volume, in the same
// order. The report lists every volume with its own verdict, even those after the first failure,
// which the screen does not reach.
void WriteVolumes(ReportStream& report, const std::vector<LogicalDiskInfo>& volumes,
                  const std::vector<CheckOutcome>& outcomes) {
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const LogicalDiskInfo& volume = volumes[i];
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

constexpr ListCheckWords kVolumeWords{u"\r\nVolume Details...", "Number of Volumes           :\t",
                                      1, text::kVolumeDetails, false};

}  // namespace

// Every rule is run, unlike in JudgeOs. Reasons pile up, but each miss overwrites the code, so the
// last one missed wins: an unsupported file system on an encrypted volume gives kBitLockerOn with
// both reasons, joined by "; ".
CheckOutcome JudgeVolume(const LogicalDiskInfo& volume, const PrecheckConfig& config,
                         const std::u16string& system_drive) {
  CheckOutcome outcome{result::kVolumePass};
  if (!config.FSSupported.empty() && !OccursIn(volume.FileSystem, config.FSSupported)) {
    outcome.code = result::kFileSystemUnsupported;
    AddReason(outcome.reason, Joined({u"file system ", Quoted(volume.FileSystem),
                                      u" not among the supported ", Quoted(config.FSSupported)}));
  }
  // Free space matters only on the volume whose caption equals the system drive exactly, such as
  // "C:"; other volumes may be full and still pass.
  if (!config.MinSize.empty() && volume.Caption == system_drive) {
    // A minimum that is not a number cannot be applied.
    const std::optional<std::int64_t> minimum = LeadingInt64(config.MinSize);
    // Free space equal to the minimum fails, unlike in the memory check: with a minimum of 1000,
    // 1000 fails and 1001 passes.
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
  // The volume's name is put in front once, after all the rules, so it heads the whole list of
  // reasons and a pass keeps its reason empty.
  if (outcome.code != result::kVolumePass) {
    outcome.reason = Joined({u"volume ", Quoted(volume.Caption), u": ", outcome.reason});
  }
  return outcome;
}

ResultCode CheckVolumes(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const std::vector<LogicalDiskInfo>& volumes = inputs.inventory.LogicalDisks;
  // One verdict per volume, however many volumes the machine has.
  std::vector<CheckOutcome> outcomes;
  outcomes.reserve(volumes.size());
  for (const LogicalDiskInfo& volume : volumes) {
    outcomes.push_back(JudgeVolume(volume, inputs.config, inputs.inventory.Os.SystemDrive));
  }
  ListCheckFindings findings;
  findings.count = inputs.inventory.LogicalDiskCount;
  // The callback holds references to the local outcomes and to the inventory's volumes. This works
  // because PresentListCheck runs it before this function returns; it must not be kept for later.
  findings.write_items = [&volumes, &outcomes](ReportStream& report) {
    WriteVolumes(report, volumes, outcomes);
  };
  // The pass stands unless the loop replaces it, so a machine with no listed volumes passes with
  // no screen steps.
  findings.outcome = {result::kVolumePass};
  // The first failing volume decides; the screen stops there.
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const LogicalDiskInfo& volume = volumes[i];
    ListScreenStep step;
    step.details = ScreenFields(u"\n\n", VolumeFields(volume));
    if (outcomes[i].code == result::kVolumePass) {
      step.result = presenter.Text(text::kVolumePassForDrive) + volume.Caption;
      // Each passing volume stays on screen for two seconds before the next one replaces it.
      step.pause_milliseconds = 2000;
      findings.screen.push_back(std::move(step));
      continue;
    }
    step.result = presenter.Text(text::kVolumeFailForDrive) + volume.Caption;
    // PresentListCheck stores this text when it shows the step, so the failure detail is set even
    // without an open report.
    step.failure_detail = presenter.Text(text::kVolumeFailOnDrive) + volume.Caption +
                          presenter.Text(text::kVolumeErrorCode) + IntToText(outcomes[i].code);
    step.decides = true;
    findings.screen.push_back(std::move(step));
    // The whole outcome is copied, so the returned code and the stored reason belong to the same
    // volume as the deciding step.
    findings.outcome = outcomes[i];
    break;
  }
  return PresentListCheck(presenter, kVolumeWords, std::move(findings));
}

}  // namespace orx
