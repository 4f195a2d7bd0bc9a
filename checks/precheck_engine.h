// One scan's state: its configuration, its report, the references to the dialog's
// controls and the scan state. A new engine is built for every scan and for start-up.
#ifndef ORX_CHECKS_PRECHECK_ENGINE_H
#define ORX_CHECKS_PRECHECK_ENGINE_H

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result_codes.h"
#include "checks/engine_services.h"
#include "checks/finish_signal.h"
#include "checks/requirements_review.h"
#include "checks/scan_checks.h"
#include "checks/scan_report.h"
#include "checks/scan_screen.h"
#include "config/config_acquisition.h"
#include "config/precheck_config.h"
#include "inventory/collection_host.h"
#include "inventory/system_inventory.h"
#include "report/numbered_texts.h"
#include "report/report_stream.h"

namespace orx {

// Whether an engine starts this computer's report. Only a scan does: the engine that
// start-up builds to prove the configuration leaves the last scan's report in place, so
// that it can still be read until the next scan replaces it.
enum class EngineReport { kStartsNewReport, kLeavesLastReport };

class PrecheckEngine : public CollectionHost {
 public:
  // Builds the report path (deleting an old report) and opens the report, unless told to
  // leave it, then loads the configuration, refreshing it from the server first.
  explicit PrecheckEngine(EngineServices services,
                          EngineReport report = EngineReport::kStartsNewReport);
  PrecheckEngine(const PrecheckEngine&) = delete;
  PrecheckEngine& operator=(const PrecheckEngine&) = delete;
  ~PrecheckEngine() override = default;

  // 0 with the report path in `path`, or 17 when there is no path; deletes an old
  // report so that the append-mode stream starts an empty file.
  orx::ResultCode BuildReportPath(std::filesystem::path& path);
  // 0 or 61; fills Config and stores the code.
  orx::ResultCode LoadConfiguration();

  // The scan: inventory, disk health section, the ten checks, the verdict. Signals
  // FinishEvent once, on every path, after storing the final code.
  orx::ResultCode RunScan();
  // The ten checks in their order: 59, the first failure's code, or 66 after a stop in
  // a pause between checks.
  orx::ResultCode RunChecks();

  // Inventory collection, storing the code it returns, and the drive list and scan.
  orx::ResultCode CollectInventory();
  bool EnumerateFixedDrives();
  bool ScanPhysicalDrives();

  // What the checks read and where they write, bound to this engine: the scan's own, and
  // a test's that runs one check.
  [[nodiscard]] CheckInputs Inputs();
  [[nodiscard]] CheckPresenter Presenter();

  [[nodiscard]] const EngineServices& Services() const { return services_; }
  [[nodiscard]] bool StopWasRequested() const override { return StopRequested.load(); }
  void Pause(int milliseconds) const override;
  // The collection's step on the result line, the progress bar and in the report.
  void AnnounceStep(CollectionStep step) override;

  PrecheckConfig Config;
  bool ConfigLoaded = false;
  // Where the configuration came from (or was looked for), and how its download went.
  AcquiredConfigFile ConfigSource;
  // SHA-256 of the configuration's bytes as they were read (empty when none was): which
  // requirements a scan was judged by, comparable across PCs.
  std::string ConfigSha256;
  // What the reading of the configuration ignored, dropped or read otherwise than written.
  std::vector<ConfigFinding> ConfigFindings;
  // Set before the scan: every check runs even after one failed, and each failure is
  // listed in Report.Failures; the report, the screen and the result keep the first.
  bool RunAllChecks = false;
  // The report, and the failure details and warnings kept beside it.
  ScanReport Report;

  SystemInventory Inventory;
  std::vector<PhysicalDriveInfo> PhysicalDrives;

  // The window's status lines and progress bar, when the scan has a window.
  ScanScreen Screen;

  std::atomic<bool> StopRequested{false};
  FinishSignal FinishEvent;
  orx::ResultCode ResultCode = result::kSuccess;

 private:
  EngineServices services_;
};

}  // namespace orx

#endif  // ORX_CHECKS_PRECHECK_ENGINE_H
