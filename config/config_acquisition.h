// Finding OrxConfig.ini beside the program, after trying to refresh it from the server.
#ifndef ORX_CONFIG_CONFIG_ACQUISITION_H
#define ORX_CONFIG_CONFIG_ACQUISITION_H

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result_codes.h"
#include "config/config_download_sink.h"
#include "config/precheck_config.h"
#include "config/profile_reader.h"
#include "platform/http_client.h"
#include "platform/kernel_services.h"

namespace orx {

inline constexpr std::u16string_view kDownloadTargetName = u"downloaded_orxConfig.ini";

// How one download of the requirements file went: what the client said and, when the
// answer came, why the program turned it down.
struct ConfigDownload {
  HttpOutcome transfer = HttpOutcome::kOtherFailure;
  DownloadRefusal refusal = DownloadRefusal::kNone;
  int status = 0;
  std::uint64_t announced_bytes = 0;
  // With kHelperFailed: how the download helper ended ("died of signal 11 (SIGSEGV)").
  std::string helper_end;
  [[nodiscard]] bool Succeeded() const {
    return transfer == HttpOutcome::kCompleted && refusal == DownloadRefusal::kNone;
  }
};

// Why no configuration file could be used.
enum class ConfigFileProblem : unsigned char {
  kNone,
  kNoProgramFolder,       // the program's own folder cannot be told
  kMissing,               // no file at the path
  kUnreadable,            // there, but it cannot be read (see `reason`)
  kNoRequirementSection,  // read, but it opens none of the seven sections
};

struct AcquiredConfigFile {
  ResultCode code = result::kConfigUnavailable;
  // Where the file was looked for; the file to read when code is 0.
  std::filesystem::path path;
  ConfigFileProblem problem = ConfigFileProblem::kNoProgramFolder;
  // The system's words for kUnreadable ("Permission denied").
  std::string reason;
  // Set when a download was tried.
  std::optional<ConfigDownload> download;
};

// Downloads the requested file into `destination`: succeeded when the whole announced
// body arrived, reached the disk and looks like a requirements file.
ConfigDownload DownloadConfigFile(KernelServices& kernel, HttpClient& http,
                                  const HttpRequest& request,
                                  const std::filesystem::path& destination);

// Tries to replace the configuration file in `folder` by the server's copy. A failed or
// refused download leaves the file as it was; the answer says why.
ConfigDownload RefreshConfigFile(KernelServices& kernel, HttpClient& http,
                                 const HttpRequest& request, const std::filesystem::path& folder);

// Refreshes the file from `url` (an empty address: no download, the local copy as it
// is), then: 0 with the path of a readable configuration file that opens a requirement
// section, or 61 when there is none, with where it was looked for and what was wrong.
[[nodiscard]] AcquiredConfigFile AcquireConfigFile(KernelServices& kernel, HttpClient& http,
                                                   std::string_view url);

// The 17 keys as read from a file, with where each came from and what the reading
// ignored or dropped.
struct RequirementsReading {
  PrecheckConfig config;
  // The line of each key of kConfigKeys; 0 when it is absent.
  std::array<std::size_t, kConfigKeys.size()> lines{};
  std::vector<ProfileFinding> findings;
};

[[nodiscard]] RequirementsReading ReadRequirements(std::string_view file_bytes);

// Reads the 17 keys of the file; every absent key is empty text.
[[nodiscard]] PrecheckConfig ReadPrecheckConfig(const std::filesystem::path& path);

}  // namespace orx

#endif  // ORX_CONFIG_CONFIG_ACQUISITION_H
