/*
 * Sets up one scan's state and lends it to the checks. Construction opens the report, if asked to,
 * and then loads the configuration, whose code replaces the report path's code in ResultCode. The
 * check inputs refer to this engine's members, so they must not outlive it.
 */
#include "checks/precheck_engine.h"

#include "base/sha256.h"
#include "config/config_acquisition.h"
#include "report/report_path.h"
#include "report/text_rule.h"

namespace orx {

PrecheckEngine::PrecheckEngine(EngineServices services, EngineReport report)
    : services_(std::move(services)) {
  std::filesystem::path path;
  // The report test comes first because BuildReportPath deletes the old report, which must not
  // happen for an engine that leaves it.
  if (report == EngineReport::kStartsNewReport && BuildReportPath(path) == result::kSuccess) {
    Report.Opened = Report.File.Open(path, services_.report_locale);
    Report.Path = path;
  }
  LoadConfiguration();
  StopRequested = false;
  Report.Warnings.clear();
}

orx::ResultCode PrecheckEngine::BuildReportPath(std::filesystem::path& path) {
  const std::optional<std::filesystem::path> report = ComputeReportPath(services_.kernel);
  if (!report) {
    ResultCode = result::kReportPathFailed;
    return ResultCode;
  }
  if (services_.kernel.FileIsReadable(*report)) {
    services_.kernel.RemoveFile(*report);
  }
  path = *report;
  ResultCode = result::kSuccess;
  return ResultCode;
}

orx::ResultCode PrecheckEngine::LoadConfiguration() {
  ConfigSource = AcquireConfigFile(services_.kernel, services_.http, services_.config_file_url);
  if (ConfigSource.code == result::kSuccess) {
    if (const std::optional<std::string> bytes = ReadProfileFile(ConfigSource.path)) {
      ConfigSha256 = Sha256Hex(*bytes);
      RequirementsReading reading = ReadRequirements(*bytes);
      // The review reads reading.config, so it has to run before the next line moves that out.
      ConfigFindings = ReviewRequirements(reading);
      Config = std::move(reading.config);
    }
  }
  ConfigLoaded = ConfigSource.code == result::kSuccess;
  ResultCode = ConfigSource.code;
  return ResultCode;
}

CheckInputs PrecheckEngine::Inputs() {
  // PhysicalDrives is bound by reference, so a check that calls the rescan sees the engine's
  // current list and not an earlier copy.
  return {Inventory, Config, [this] { return ScanPhysicalDrives(); }, PhysicalDrives,
          services_.software.ListDescription()};
}

CheckPresenter PrecheckEngine::Presenter() {
  return {Report, Screen, services_.strings, StopRequested, services_.pauser};
}

void PrecheckEngine::Pause(int milliseconds) const {
  services_.pauser.Pause(std::chrono::milliseconds(milliseconds));
}

}  // namespace orx
