/*
 * Gets a usable requirements file and turns it into settings. AcquireConfigFile first lets
 * RefreshConfigFile try the server's copy, which passes through ConfigDownloadSink into a separate
 * target file, and then judges the local file whether or not the download worked. ReadRequirements
 * maps the file's text to the fields of PrecheckConfig through the kConfigKeys table.
 */
#include "config/config_acquisition.h"

#include <vector>

#include "config/config_download_sink.h"
#include "config/profile_reader.h"
#include "config/requirements_file_check.h"
#include "platform/kernel_services.h"

namespace orx {

ConfigDownload DownloadConfigFile(KernelServices& kernel, HttpClient& http,
                                  const HttpRequest& request,
                                  const std::filesystem::path& destination) {
  ConfigDownloadSink sink(kernel, destination);
  ConfigDownload download;
  download.transfer = http.Get(request, sink);
  if (download.transfer == HttpOutcome::kHelperFailed) {
    download.helper_end = http.HelperEnd();
  }
  // Finish runs however the transfer ended: it closes the file before it is read back below, and
  // it can still set a refusal, so Refusal must be asked after it.
  const bool complete = sink.Finish();
  download.refusal = sink.Refusal();
  download.status = sink.Status();
  download.announced_bytes = sink.Announced();
  if (download.transfer != HttpOutcome::kCompleted || !complete) {
    return download;
  }
  // Judge what reached the disk, since that is what would replace the local copy.
  const std::optional<std::string> written = ReadProfileFile(destination);
  // A copy that cannot be read back is refused with the same reason.
  if (!written || !LooksLikeRequirementsFile(*written)) {
    download.refusal = DownloadRefusal::kNotRequirements;
  }
  return download;
}

ConfigDownload RefreshConfigFile(KernelServices& kernel, HttpClient& http,
                                 const HttpRequest& request, const std::filesystem::path& folder) {
  const std::filesystem::path target = folder / std::filesystem::path(kDownloadTargetName);
  const std::filesystem::path config = folder / std::filesystem::path(kConfigFileName);
  // The download target sits beside the configuration file, so a rename replaces the
  // old copy in one step and a broken transfer never touches it.
  ConfigDownload download = DownloadConfigFile(kernel, http, request, target);
  if (download.Succeeded() && !kernel.ReplaceFileAtomically(target, config)) {
    download.refusal = DownloadRefusal::kLocalFileKept;
  }
  // Asked for on every outcome, because a partial or refused download leaves its target file
  // behind.
  kernel.RemoveFile(target);
  return download;
}

AcquiredConfigFile AcquireConfigFile(KernelServices& kernel, HttpClient& http,
                                     std::string_view url) {
  // The defaults already say kConfigUnavailable and kNoProgramFolder, so the early return below
  // needs to set nothing.
  AcquiredConfigFile file;
  const std::optional<std::filesystem::path> folder = ProgramFilesFolder(kernel);
  if (!folder) {
    return file;
  }
  if (!url.empty()) {
    HttpRequest request;
    request.url = std::string(url);
    file.download = RefreshConfigFile(kernel, http, request, *folder);
  }
  // Set before the checks, so that a failure can still name the place.
  file.path = *folder / std::filesystem::path(kConfigFileName);
  if (!kernel.FileIsReadable(file.path)) {
    std::error_code error;
    // The error_code overload answers false instead of throwing, so a failed query is reported as
    // kMissing.
    const bool there = std::filesystem::exists(file.path, error);
    file.problem = there ? ConfigFileProblem::kUnreadable : ConfigFileProblem::kMissing;
    file.reason = there ? WhyFileCannotBeRead(file.path) : std::string();
    return file;
  }
  const std::optional<std::string> bytes = ReadProfileFile(file.path);
  if (!bytes) {
    file.problem = ConfigFileProblem::kUnreadable;
    file.reason = WhyFileCannotBeRead(file.path);
    return file;
  }
  if (!OpensRequirementsSection(*bytes)) {
    file.problem = ConfigFileProblem::kNoRequirementSection;
    return file;
  }
  // Set last: each return above leaves kConfigUnavailable in place.
  file.code = result::kSuccess;
  file.problem = ConfigFileProblem::kNone;
  return file;
}

RequirementsReading ReadRequirements(std::string_view file_bytes) {
  std::vector<ProfileLookup> lookups;
  lookups.reserve(kConfigKeys.size());
  for (const ConfigKey& key : kConfigKeys) {
    lookups.push_back({key.section, key.key});
  }
  ProfileReading profile = ReadProfile(file_bytes, lookups);
  RequirementsReading reading;
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i) {
    // Both lists share one index: entry 8 is [VOLUME] MinSize, so values[8] moves into
    // config.MinSize and lines[8] gives its line.
    reading.config.*(kConfigKeys[i].field) = std::move(profile.values[i]);
    reading.lines[i] = profile.lines[i];
  }
  reading.findings = std::move(profile.findings);
  return reading;
}

PrecheckConfig ReadPrecheckConfig(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = ReadProfileFile(path);
  if (!bytes) {
    // An unreadable file gives the same empty fields as one without any of the keys.
    return {};
  }
  return ReadRequirements(*bytes).config;
}

}  // namespace orx
