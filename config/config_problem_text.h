// What went wrong with the requirements file, in words for the terminal: the address or
// path, and the reason, as the HTTP client and the file system told it.
#ifndef ORX_CONFIG_CONFIG_PROBLEM_TEXT_H
#define ORX_CONFIG_CONFIG_PROBLEM_TEXT_H

#include <string>
#include <string_view>

#include "config/config_acquisition.h"

namespace orx {

// Why a download did not replace the file: "status 404", "connection refused or server
// unreachable", "bad certificate", ...; empty after a download that did.
[[nodiscard]] std::string DownloadFailureReason(const ConfigDownload& download);

// One line after a failed download: the address, the reason and, when `local_used`, that
// the local OrxConfig.ini is used. Empty when nothing was tried or the download worked.
[[nodiscard]] std::string DownloadFailureLine(std::string_view url, const AcquiredConfigFile& file,
                                              bool local_used);

// Where the requirements file was looked for and what was wrong with it; empty when a
// file was found.
[[nodiscard]] std::string ConfigUnavailableLine(const AcquiredConfigFile& file);

}  // namespace orx

#endif  // ORX_CONFIG_CONFIG_PROBLEM_TEXT_H
