// Finding OrxConfig.ini beside the program, after trying to refresh it from the server.
#ifndef ORX_CONFIG_CONFIG_ACQUISITION_H
#define ORX_CONFIG_CONFIG_ACQUISITION_H

#include <filesystem>
#include <string_view>

#include "base/result_codes.h"
#include "config/precheck_config.h"
#include "platform/http_client.h"
#include "platform/kernel_services.h"

namespace orx {

inline constexpr std::u16string_view kConfigFileName = u"OrxConfig.ini";
inline constexpr std::u16string_view kDownloadTargetName = u"downloaded_orxConfig.ini";

struct AcquiredConfigFile {
  ResultCode code = result::kConfigUnavailable;
  std::filesystem::path path;  // set when code is 0
};

// Downloads the requested file into `destination`; true when the whole announced body
// arrived, reached the disk and looks like a requirements file.
bool DownloadConfigFile(KernelServices& kernel, HttpClient& http, const HttpRequest& request,
                        const std::filesystem::path& destination);

// Tries to replace the configuration file in `folder` by the server's copy. The outcome
// shows only in the file: a failed or refused download leaves it as it was.
void RefreshConfigFile(KernelServices& kernel, HttpClient& http, const HttpRequest& request,
                       const std::filesystem::path& folder);

// Refreshes the file from `url` (an empty address: no download, the local copy as it
// is), then: 0 with the path of a readable configuration file that opens a requirement
// section, or 61 when there is none.
[[nodiscard]] AcquiredConfigFile AcquireConfigFile(KernelServices& kernel, HttpClient& http,
                                                   std::string_view url);

// Reads the 17 keys of the file; every absent key is empty text.
[[nodiscard]] PrecheckConfig ReadPrecheckConfig(const std::filesystem::path& path);

}  // namespace orx

#endif  // ORX_CONFIG_CONFIG_ACQUISITION_H
