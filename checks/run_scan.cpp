// The spine of a scan: inventory, disk health section, the ten checks in their fixed
// order, then the verdict in the report and on screen.
#include <array>
#include <string_view>

#include "checks/number_text.h"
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
};

const std::array<Stage, 10> kStages{{
    {&PrecheckEngine::CheckOs, result::kOsPass, 5, u"ORX_PREREQUISIT_STATUS_OSCHECK_FAIL",
     kHeadlineA},
    {&PrecheckEngine::CheckSystem, result::kSystemPass, 10,
     u"ORX_PREREQUISIT_STATUS_SYSTEMCHECK_FAIL", kHeadlineA},
    {&PrecheckEngine::CheckBios, result::kBiosPass, 15, u"ORX_PREREQUISIT_STATUS_BIOSCHECK_FAIL",
     kHeadlineA},
    {&PrecheckEngine::CheckCpu, result::kCpuPass, 20, u"ORX_PREREQUISIT_STATUS_CPUCHECK_FAIL",
     kHeadlineA},
    {&PrecheckEngine::CheckKeyboard, result::kKeyboardPass, 25,
     u"ORX_PREREQUISIT_STATUS_KEYBORDCHECK_FAIL", kHeadlineB},
    {&PrecheckEngine::CheckVolumes, result::kVolumePass, 25,
     u"ORX_PREREQUISIT_STATUS_VOLUMECHECK_FAIL", kHeadlineB},
    {&PrecheckEngine::CheckHardDisks, result::kHardDiskPass, 30,
     u"ORX_PREREQUISIT_STATUS_HDDCHECK_FAIL", kHeadlineB},
    {&PrecheckEngine::CheckRam, result::kRamPass, 35, u"ORX_PREREQUISIT_STATUS_RAMCHECK_FAIL",
     kHeadlineB},
    {&PrecheckEngine::CheckHotfixes, result::kHotfixPass, 67,
     u"ORX_PREREQUISIT_STATUS_HOTFIXCHECK_FAIL", kHeadlineB},
    {&PrecheckEngine::CheckInstalledSoftware, result::kSoftwarePass, 100,
     u"ORX_PREREQUISIT_STATUS_SOFTWARECHECK_FAIL", kHeadlineB},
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
    for (const Stage& stage : kStages) {
      const orx::ResultCode outcome = (this->*stage.check)();
      if (outcome != stage.pass_code) {
        SetResult(u"ORX1.2.2.1 Client Prerequisite Check Fail. " +
                  std::u16string(stage.status_name));
        ReportFile << u"\r\n\n" << stage.headline << kEndLine;
        ReportFile.SeparatedLine(stage.status_name);
        code = outcome;
        break;
      }
      SetProgress(stage.progress_after_pass);
      Pause(2000);
      if (StopWasRequested()) {
        return finish(result::kStopped);
      }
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
