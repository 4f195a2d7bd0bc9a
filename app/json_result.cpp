/*
 * Turns the state of a finished scan into one JSON document. ScanResultJson reads the engine
 * without changing it, builds the lists of failures and findings, and adds the parts made by
 * Requirements and Inventory, which in turn uses MbrVerdict and SmartSummary for each disk. Values
 * that are not there mostly become null instead of being left out, so a reader finds the same
 * top-level keys in each document.
 */
#include "app/json_result.h"

#include <nlohmann/json.hpp>

#include "app/result_message.h"
#include "base/wide_text.h"
#include "checks/boot_code.h"
#include "checks/smart_report.h"
#include "config/config_problem_text.h"

namespace orx {
namespace {

// Ordered, so that a person reading the document finds the verdict first.
using json = nlohmann::ordered_json;

std::string Utf8(std::u16string_view text) { return WideToUtf8(text); }

// What sector 0 says about the boot code, in the words the hard disk check judges by.
std::string MbrVerdict(const DiskDriveInfo& disk) {
  // The order matters: a sector that was not read says nothing about its signature, and the boot
  // code is judged only where the signature is present.
  if (!disk.MbrRead) {
    return "unread";
  }
  if (!disk.HasBootSignature) {
    return "no boot signature";
  }
  return HasStandardBootCode(disk) ? "standard boot code" : "other boot code";
}

// Numbered as the report's disk health section numbers drives.
json SmartSummary(const std::vector<PhysicalDriveInfo>& drives, std::size_t disk_number) {
  const PhysicalDriveInfo* drive = SmartDriveOfDisk(drives, disk_number);
  // A drive that was not found and one without SMART data look the same in the document: just
  // "read" as false, with no other key. Readers must test "read" before they use the values.
  if (drive == nullptr || !drive->SmartEnabled) {
    // Both pairs of braces are needed: nlohmann::json makes an object of a list of name and value
    // pairs, while a single pair of braces would give the array ["read", false].
    return {{"read", false}};
  }
  return {{"read", true},
          {"model", Utf8(drive->SmartModel)},
          {"firmware", Utf8(drive->SmartFirmware)},
          {"temperature_celsius", drive->Temperature},
          {"power_on_hours", drive->PowerOnHours},
          {"reallocated_sectors", drive->ReallocatedSectors}};
}

json Inventory(const PrecheckEngine& engine) {
  const SystemInventory& inventory = engine.Inventory;
  const std::u16string listed = engine.Services().software.ListDescription();
  json disks = json::array();
  // Disks are numbered from 1, both in "number" and in the SMART lookup: the entry at index 0 is
  // disk 1. The two must stay in step, or a disk would show the health data of another.
  for (std::size_t i = 0; i < inventory.DiskDrives.size(); ++i) {
    const DiskDriveInfo& disk = inventory.DiskDrives[i];
    disks.push_back({{"number", i + 1},
                     {"device", Utf8(disk.DeviceID)},
                     {"model", Utf8(disk.Model)},
                     {"serial_number", Utf8(disk.SerialNumber)},
                     {"size_bytes", disk.Size},
                     {"status", Utf8(disk.Status)},
                     {"mbr", MbrVerdict(disk)},
                     {"smart", SmartSummary(engine.PhysicalDrives, i + 1)}});
  }
  json volumes = json::array();
  for (const LogicalDiskInfo& volume : inventory.LogicalDisks) {
    // Only a protection status of 1 counts as encrypted; any other value is written as false.
    volumes.push_back({{"name", Utf8(volume.Caption)},
                       {"file_system", Utf8(volume.FileSystem)},
                       {"size_bytes", volume.Size},
                       {"free_bytes", volume.FreeSpace},
                       {"encrypted", volume.BitLockerProtectionStatus == 1}});
  }
  // The keys appear in the document in the order written here, because the json type keeps the
  // order of insertion.
  return {{"os",
           {{"caption", Utf8(inventory.Os.Caption)},
            {"version", Utf8(inventory.Os.Version)},
            {"build", Utf8(inventory.Os.BuildNumber)},
            {"architecture", Utf8(inventory.Os.OSArchitecture)},
            {"language", inventory.Os.OSLanguage}}},
          {"firmware", inventory.Bios.IsUefi ? "UEFI" : "legacy BIOS"},
          {"bios",
           {{"manufacturer", Utf8(inventory.Bios.Manufacturer)},
            {"version", Utf8(inventory.Bios.Version)}}},
          {"computer",
           {{"manufacturer", Utf8(inventory.ComputerSystem.Manufacturer)},
            {"model", Utf8(inventory.ComputerSystem.Model)}}},
          {"cpu",
           {{"name", Utf8(inventory.Processor.Name)},
            {"architecture", inventory.Processor.Architecture},
            {"cores", inventory.Processor.NumberOfCores},
            {"logical_processors", inventory.Processor.NumberOfLogicalProcessors}}},
          {"memory_bytes", inventory.ComputerSystem.TotalPhysicalMemory},
          {"disks", disks},
          {"volumes", volumes},
          {"hotfix_count", inventory.HotFixIDs.size()},
          {"program_count", inventory.InstalledSoftwareCount},
          {"programs_listed", listed.empty() ? json(nullptr) : json(Utf8(listed))}};
}

// Which requirements file the scan was judged by, and how asking the server for the
// current one went: a fleet judged by two files, or PCs that never reached the server,
// show here.
json Requirements(const PrecheckEngine& engine) {
  const std::optional<ConfigDownload>& download = engine.ConfigSource.download;
  // Stays "not asked" when the engine holds no download at all, which sets that case apart from a
  // download that was tried and failed.
  std::string outcome = "not asked";
  std::string reason;
  if (download) {
    // Success is tested first, then cancellation; whatever is left counts as failed.
    outcome = download->Succeeded()                           ? "succeeded"
              : download->transfer == HttpOutcome::kCancelled ? "cancelled"
                                                              : "failed";
    reason = DownloadFailureReason(*download);
  }
  // A failed or cancelled download gives "source" as "local", with "download" telling why no newer
  // file was used. An empty reason or checksum becomes null.
  return {{"path", engine.ConfigSource.path.string()},
          {"sha256", engine.ConfigSha256.empty() ? json(nullptr) : json(engine.ConfigSha256)},
          {"source", download && download->Succeeded() ? "downloaded" : "local"},
          {"download", outcome},
          {"download_reason", reason.empty() ? json(nullptr) : json(reason)}};
}

}  // namespace

std::string ScanResultJson(const PrecheckEngine& engine, const StringTable& strings,
                           const JsonRunFacts& facts) {
  json failures = json::array();
  // Each failure carries the message of its own code, so a run of all checks explains every entry,
  // while "failure_message" below explains only the result code of the whole scan.
  for (const CheckFailure& failure : engine.Report.Failures) {
    failures.push_back(
        {{"check", Utf8(failure.check)},
         {"code", failure.code},
         {"detail", Utf8(failure.reason)},
         {"finding",
          failure.kind == FailureKind::kNotDetermined ? "could not be determined" : "not met"},
         {"message", Utf8(ResultMessage(strings, failure.code, engine.Config))}});
  }
  // An empty list stays an empty array, so readers can go through it without testing for null.
  json config_findings = json::array();
  for (const ConfigFinding& finding : engine.ConfigFindings) {
    config_findings.push_back({{"line", finding.line},
                               {"section", finding.section},
                               {"key", finding.key},
                               {"kind", finding.kind},
                               {"message", finding.message}});
  }
  const ResultCode code = engine.ResultCode;
  // "passed" and "stopped" both come from the result code, and when both are false a check has
  // decided the result. "failed_check" is the first entry of the failures; the test for an empty
  // list keeps index 0 from being used where there is none, and both failure keys are then null.
  json document = {
      {"schema_version", 3},
      {"program_version", facts.program_version},
      {"computer_name", Utf8(engine.Inventory.ComputerSystem.Name)},
      {"finished_at", facts.finished_at},
      {"result_code", code},
      {"exit_code", facts.exit_code},
      {"passed", code == result::kAllChecksPassed},
      {"stopped", code == result::kStopped},
      {"failed_check", failures.empty() ? json(nullptr) : failures[0]["check"]},
      {"failure_message",
       failures.empty() ? json(nullptr) : json(Utf8(ResultMessage(strings, code, engine.Config)))},
      {"failures", failures},
      {"warnings", Utf8(engine.Report.Warnings)},
      {"report", {{"path", engine.Report.Path.string()}, {"written", engine.Report.Written()}}},
      {"requirements", Requirements(engine)},
      {"config_findings", config_findings},
      {"inventory", Inventory(engine)}};
  // Names and model strings are the machine's: invalid UTF-8 becomes U+FFFD instead of
  // ending the program.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace orx
