#include "config/config_acquisition.h"

#include <vector>

#include "config/config_download_sink.h"
#include "config/profile_reader.h"
#include "config/requirements_file_check.h"
#include "platform/kernel_services.h"

namespace orx {

bool DownloadConfigFile(KernelServices& kernel, HttpClient& http, const HttpRequest& request,
                        const std::filesystem::path& destination) {
  ConfigDownloadSink sink(kernel, destination);
  const bool transferred = http.Get(request, sink);
  const bool complete = sink.Finish();
  if (!transferred || !complete) {
    return false;
  }
  // Judge what reached the disk, since that is what would replace the local copy.
  const std::optional<std::string> written = ReadProfileFile(destination);
  return written && LooksLikeRequirementsFile(*written);
}

void RefreshConfigFile(KernelServices& kernel, HttpClient& http, const HttpRequest& request,
                       const std::filesystem::path& folder) {
  const std::filesystem::path target = folder / std::filesystem::path(kDownloadTargetName);
  const std::filesystem::path config = folder / std::filesystem::path(kConfigFileName);
  // The download target sits beside the configuration file, so a rename replaces the
  // old copy in one step and a broken transfer never touches it.
  if (DownloadConfigFile(kernel, http, request, target)) {
    kernel.ReplaceFileAtomically(target, config);
  }
  kernel.RemoveFile(target);
}

AcquiredConfigFile AcquireConfigFile(KernelServices& kernel, HttpClient& http,
                                     std::string_view url) {
  const std::optional<std::filesystem::path> folder = ProgramFilesFolder(kernel);
  if (!folder) {
    return {};
  }
  if (!url.empty()) {
    HttpRequest request;
    request.url = std::string(url);
    RefreshConfigFile(kernel, http, request, *folder);
  }
  std::filesystem::path config = *folder / std::filesystem::path(kConfigFileName);
  if (!kernel.FileIsReadable(config)) {
    return {};
  }
  const std::optional<std::string> bytes = ReadProfileFile(config);
  if (!bytes || !OpensRequirementsSection(*bytes)) {
    return {};
  }
  return {result::kSuccess, std::move(config)};
}

PrecheckConfig ReadPrecheckConfig(const std::filesystem::path& path) {
  PrecheckConfig config;
  const std::optional<std::string> bytes = ReadProfileFile(path);
  if (!bytes) {
    return config;
  }
  std::vector<ProfileLookup> lookups;
  lookups.reserve(kConfigKeys.size());
  for (const ConfigKey& key : kConfigKeys) {
    lookups.push_back({key.section, key.key});
  }
  std::vector<std::u16string> values = ReadProfileValues(*bytes, lookups);
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i) {
    config.*(kConfigKeys[i].field) = std::move(values[i]);
  }
  return config;
}

}  // namespace orx
