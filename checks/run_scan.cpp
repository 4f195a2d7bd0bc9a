// The spine of a scan: inventory, disk health section, the ten checks in their fixed
// order, then the verdict in the report and on screen.
#include <array>
#include <string_view>

#include "base/decimal_text.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

constexpr std::string_view kHeadlineA = "ORX1.2.2.1 Client Prerequisite Check Fail.";
constexpr std::string_view kHeadlineB = "ORX1.2.2.1 Client Prerequisite Check Fail.      ";

struct Stage {
  orx::ResultCode (PrecheckEngine::*check)();
  orx::ResultCode pass_code;
  int progress_after_pass;
  std::u16string_view status_name;
  std::string_view headline;
  std::u16string_view check_name;
};

const std::array<Stage, 10> kStages{{
    {&PrecheckEngine::CheckOs, result::kOsPass, 5, u"ORX_PREREQUISIT_STATUS_OSCHECK_FAIL",
     kHeadlineA, u"OS"},
    {&PrecheckEngine::CheckSystem, result::kSystemPass, 10,
     u"ORX_PREREQUISIT_STATUS_SYSTEMCHECK_FAIL", kHeadlineA, u"System"},
    {&PrecheckEngine::CheckBios, result::kBiosPass, 15, u"ORX_PREREQUISIT_STATUS_BIOSCHECK_FAIL",
     kHeadlineA, u"BIOS"},
    {&PrecheckEngine::CheckCpu, result::kCpuPass, 20, u"ORX_PREREQUISIT_STATUS_CPUCHECK_FAIL",
     kHeadlineA, u"CPU"},
    {&PrecheckEngine::CheckKeyboard, result::kKeyboardPass, 25,
     u"ORX_PREREQUISIT_STATUS_KEYBORDCHECK_FAIL", kHeadlineB, u"Keyboard"},
    {&PrecheckEngine::CheckVolumes, result::kVolumePass, 25,
     u"ORX_PREREQUISIT_STATUS_VOLUMECHECK_FAIL", kHeadlineB, u"Volume"},
    {&PrecheckEngine::CheckHardDisks, result::kHardDiskPass, 30,
     u"ORX_PREREQUISIT_STATUS_HDDCHECK_FAIL", kHeadlineB, u"Hard disk"},
    {&PrecheckEngine::CheckRam, result::kRamPass, 35, u"ORX_PREREQUISIT_STATUS_RAMCHECK_FAIL",
     kHeadlineB, u"RAM"},
    {&PrecheckEngine::CheckHotfixes, result::kHotfixPass, 67,
     u"ORX_PREREQUISIT_STATUS_HOTFIXCHECK_FAIL", kHeadlineB, u"Hotfix"},
    {&PrecheckEngine::CheckInstalledSoftware, result::kSoftwarePass, 100,
     u"ORX_PREREQUISIT_STATUS_SOFTWARECHECK_FAIL", kHeadlineB, u"Installed software"},
}};

}  // namespace

orx::ResultCode PrecheckEngine::RunScan() {
  // Every path ends here: the code is stored before the watcher is woken, because the
  // watcher reads it as soon as the signal is set.
  const auto finish = [this](orx::ResultCode code) {
    ResultCode = code;
    // The verdict's last line stays buffered until now; whoever reads the report after
    // the signal (the watcher, a user who ends the program) finds it on disk.
    ReportFile.Flush();
    FinishEvent.Set();
    return code;
  };
  const auto write_warnings = [this] {
    if (!Warnings.empty()) {
      ReportFile.SeparatedText(u"WARNINGS : \r\n");
      ReportFile << Warnings;
    }
  };

  ShowProgress();
  if (StopWasRequested()) {
    return finish(result::kStopped);
  }

  orx::ResultCode code = CollectInventory();
  if (code == result::kSuccess) {
    WriteSmartReport();
    ClearStatusLines();
    SetHeading(u"Analysing data");
    ShowProgress();
    SetProgress(0);
    code = result::kAllChecksPassed;
    std::u16string first_detail;
    std::u16string first_warnings;
    for (const Stage& stage : kStages) {
      if (!Failures.empty()) {
        // A later check that fails without a detail of its own (the hard disk check)
        // must not be listed with the detail of the failure before it.
        FailureDetail.clear();
      }
      const orx::ResultCode outcome = (this->*stage.check)();
      if (outcome != stage.pass_code) {
        if (code == result::kAllChecksPassed) {
          SetResult(u"ORX1.2.2.1 Client Prerequisite Check Fail. " +
                    std::u16string(stage.status_name));
          ReportFile << u"\r\n\n" << stage.headline << kEndLine;
          ReportFile.SeparatedLine(stage.status_name);
          code = outcome;
          first_detail = FailureDetail;
          first_warnings = Warnings;
        }
        if (outcome == result::kStopped || StopWasRequested()) {
          break;
        }
        Failures.push_back({std::u16string(stage.check_name), outcome, FailureDetail});
        if (!RunAllChecks) {
          break;
        }
        // The later checks are judged for the list of failures only: the report and
        // the verdict stay those of the first failure.
        ReportFile.SetMuted(true);
        continue;
      }
      SetProgress(stage.progress_after_pass);
      Pause(2000);
      if (StopWasRequested()) {
        ReportFile.SetMuted(false);
        return finish(result::kStopped);
      }
    }
    ReportFile.SetMuted(false);
    if (!Failures.empty()) {
      FailureDetail = first_detail;
      Warnings = first_warnings;
    }
  }

  if (code == result::kAllChecksPassed) {
    SetDetails(u"ORX1.2.2.1 Client Prerequisite System Scan Finished...");
    SetResult(u"System is ready to Install ORX 1.2.2.1 Client");
    ReportFile.SeparatedLine(u"ORX1.2.2.1 Client Prerequisite System Scan Finished...       ");
    ReportFile.SeparatedLine(u"System is ready to Install ORX 1.2.2.1 Client  ");
    write_warnings();
    return finish(code);
  }

  if (StopWasRequested()) {
    return finish(result::kStopped);
  }
  SetDetails(u"ORX1.2.2.1 Client Prerequisite System Scan Check Fail.  ");
  SetResult(u"Error : " + IntToText(code));
  ReportFile.SeparatedLine(u"ORX1.2.2.1 Client Prerequisite System Scan Check Fail.      ");
  ReportFile.SeparatedText(u"Error: ");
  ReportFile << code;
  write_warnings();
  return finish(code);
}

}  // namespace orx
