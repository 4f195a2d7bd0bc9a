// The spine of a scan: inventory, disk health section, the ten checks in their fixed
// order, then the verdict in the report and on screen.
#include <array>
#include <string_view>

#include "base/decimal_text.h"
#include "checks/precheck_engine.h"
#include "checks/smart_report.h"

namespace orx {
namespace {

constexpr std::string_view kHeadlineA = "ORX1.2.2.1 Client Prerequisite Check Fail.";
constexpr std::string_view kHeadlineB = "ORX1.2.2.1 Client Prerequisite Check Fail.      ";

struct Stage {
  ScanCheck check;
  orx::ResultCode pass_code;
  int progress_after_pass;
  std::u16string_view status_name;
  std::string_view headline;
  std::u16string_view check_name;
};

const std::array<Stage, 10> kStages{{
    {&CheckOs, result::kOsPass, 5, u"ORX_PREREQUISIT_STATUS_OSCHECK_FAIL", kHeadlineA, u"OS"},
    {&CheckSystem, result::kSystemPass, 10, u"ORX_PREREQUISIT_STATUS_SYSTEMCHECK_FAIL", kHeadlineA,
     u"System"},
    {&CheckBios, result::kBiosPass, 15, u"ORX_PREREQUISIT_STATUS_BIOSCHECK_FAIL", kHeadlineA,
     u"BIOS"},
    {&CheckCpu, result::kCpuPass, 20, u"ORX_PREREQUISIT_STATUS_CPUCHECK_FAIL", kHeadlineA, u"CPU"},
    {&CheckKeyboard, result::kKeyboardPass, 25, u"ORX_PREREQUISIT_STATUS_KEYBORDCHECK_FAIL",
     kHeadlineB, u"Keyboard"},
    {&CheckVolumes, result::kVolumePass, 25, u"ORX_PREREQUISIT_STATUS_VOLUMECHECK_FAIL", kHeadlineB,
     u"Volume"},
    {&CheckHardDisks, result::kHardDiskPass, 30, u"ORX_PREREQUISIT_STATUS_HDDCHECK_FAIL",
     kHeadlineB, u"Hard disk"},
    {&CheckRam, result::kRamPass, 35, u"ORX_PREREQUISIT_STATUS_RAMCHECK_FAIL", kHeadlineB, u"RAM"},
    {&CheckHotfixes, result::kHotfixPass, 67, u"ORX_PREREQUISIT_STATUS_HOTFIXCHECK_FAIL",
     kHeadlineB, u"Hotfix"},
    {&CheckInstalledSoftware, result::kSoftwarePass, 100,
     u"ORX_PREREQUISIT_STATUS_SOFTWARECHECK_FAIL", kHeadlineB, u"Installed software"},
}};

// The all-checks bookkeeping. The first failure decides the report's ending, the result
// line, the verdict, the failure detail and the warnings; with every check running, the
// later failures are only listed, while the report is muted.
class FailureBook {
 public:
  explicit FailureBook(PrecheckEngine& engine) : engine_(engine) {}

  void BeforeCheck() {
    if (!engine_.Report.Failures.empty()) {
      // A later check that fails without a detail of its own (the hard disk check) must
      // not be listed with the detail of the failure before it.
      engine_.Report.FailureDetail.clear();
    }
  }

  // After a check that did not pass; true when the scan goes on with the next check.
  bool Failed(const Stage& stage, orx::ResultCode code) {
    if (first_code_ == result::kAllChecksPassed) {
      engine_.Screen.SetResult(u"ORX1.2.2.1 Client Prerequisite Check Fail. " +
                               std::u16string(stage.status_name));
      engine_.Report.File << u"\r\n\n" << stage.headline << kEndLine;
      engine_.Report.File.SeparatedLine(stage.status_name);
      first_code_ = code;
      first_detail_ = engine_.Report.FailureDetail;
      first_warnings_ = engine_.Report.Warnings;
    }
    if (code == result::kStopped || engine_.StopWasRequested()) {
      return false;
    }
    engine_.Report.Failures.push_back({std::u16string(stage.check_name), code,
                                       engine_.Report.Outcome.reason, engine_.Report.Outcome.kind});
    if (!engine_.RunAllChecks) {
      return false;
    }
    engine_.Report.File.SetMuted(true);
    return true;
  }

  // The first failure's code, or 59; the first failure's detail and warnings again.
  orx::ResultCode Close() {
    engine_.Report.File.SetMuted(false);
    if (!engine_.Report.Failures.empty()) {
      engine_.Report.FailureDetail = first_detail_;
      engine_.Report.Warnings = first_warnings_;
    }
    return first_code_;
  }

 private:
  PrecheckEngine& engine_;
  orx::ResultCode first_code_ = result::kAllChecksPassed;
  std::u16string first_detail_;
  std::u16string first_warnings_;
};

}  // namespace

orx::ResultCode PrecheckEngine::RunChecks() {
  const CheckInputs inputs = Inputs();
  const CheckPresenter presenter = Presenter();
  FailureBook book(*this);
  for (const Stage& stage : kStages) {
    book.BeforeCheck();
    const orx::ResultCode code = stage.check(inputs, presenter);
    if (code != stage.pass_code) {
      if (book.Failed(stage, code)) {
        continue;
      }
      break;
    }
    Screen.SetProgress(stage.progress_after_pass);
    Pause(2000);
    if (StopWasRequested()) {
      Report.File.SetMuted(false);
      return result::kStopped;
    }
  }
  return book.Close();
}

orx::ResultCode PrecheckEngine::RunScan() {
  // Every path ends here: the code is stored before the watcher is woken, because the
  // watcher reads it as soon as the signal is set.
  const auto finish = [this](orx::ResultCode code) {
    ResultCode = code;
    // The verdict's last line stays buffered until now; whoever reads the report after
    // the signal (the watcher, a user who ends the program) finds it on disk.
    Report.File.Flush();
    FinishEvent.Set();
    return code;
  };
  const auto write_warnings = [this] {
    if (!Report.Warnings.empty()) {
      Report.File.SeparatedText(u"WARNINGS : \r\n");
      Report.File << Report.Warnings;
    }
  };

  Screen.ShowProgress();
  if (StopWasRequested()) {
    return finish(result::kStopped);
  }

  orx::ResultCode code = CollectInventory();
  if (code == result::kSuccess) {
    const bool drives_scanned = ScanPhysicalDrives();
    WriteSmartSection(Report.File, drives_scanned, PhysicalDrives);
    Screen.ClearStatusLines();
    Screen.SetHeading(u"Analysing data");
    Screen.ShowProgress();
    Screen.SetProgress(0);
    code = RunChecks();
  }

  if (code == result::kAllChecksPassed) {
    Screen.SetDetails(u"ORX1.2.2.1 Client Prerequisite System Scan Finished...");
    Screen.SetResult(u"System is ready to Install ORX 1.2.2.1 Client");
    Report.File.SeparatedLine(u"ORX1.2.2.1 Client Prerequisite System Scan Finished...       ");
    Report.File.SeparatedLine(u"System is ready to Install ORX 1.2.2.1 Client  ");
    write_warnings();
    return finish(code);
  }

  if (StopWasRequested()) {
    return finish(result::kStopped);
  }
  Screen.SetDetails(u"ORX1.2.2.1 Client Prerequisite System Scan Check Fail.  ");
  Screen.SetResult(u"Error : " + IntToText(code));
  Report.File.SeparatedLine(u"ORX1.2.2.1 Client Prerequisite System Scan Check Fail.      ");
  Report.File.SeparatedText(u"Error: ");
  Report.File << code;
  write_warnings();
  return finish(code);
}

}  // namespace orx
