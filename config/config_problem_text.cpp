/*
 * Puts a failed download or an unusable file into a sentence for the terminal. DownloadFailureLine
 * wraps the reason that DownloadFailureReason picks from the sink's refusal, the helper's end or
 * the table of transfer outcomes, in that order. ConfigUnavailableLine works alone from the file's
 * problem, path and reason. From each of the three, empty text means there is nothing to report.
 */
#include "config/config_problem_text.h"

#include <array>
#include <utility>

#include "base/wide_text.h"

namespace orx {
namespace {

// The size is written out: a row added without raising 12 does not compile, while a row removed
// without lowering it leaves an empty pair at the end. kHelperFailed has no row because its text
// is built from helper_end.
constexpr std::array<std::pair<HttpOutcome, std::string_view>, 12> kTransferReasons{{
    {HttpOutcome::kRefusedBySink, "answer refused"},
    {HttpOutcome::kNameNotFound, "server name not found"},
    {HttpOutcome::kCouldNotConnect, "connection refused or server unreachable"},
    {HttpOutcome::kTimedOut, "timed out"},
    {HttpOutcome::kCertificateRejected, "bad certificate"},
    {HttpOutcome::kSecureChannelFailed, "secure connection failed"},
    {HttpOutcome::kTooManyRedirects, "too many redirects"},
    {HttpOutcome::kNotHttp, "not an http or https address"},
    {HttpOutcome::kBrokenOff, "the connection broke off"},
    {HttpOutcome::kCancelled, "cancelled"},
    {HttpOutcome::kNoClient, "the download helper orx-precheck-download is missing"},
    {HttpOutcome::kOtherFailure, "the download failed"},
}};

std::string RefusalReason(const ConfigDownload& download) {
  switch (download.refusal) {
    case DownloadRefusal::kNone:
      return {};
    case DownloadRefusal::kStatus:
      // A status line of another shape is read as status 0.
      return download.status == 0 ? std::string("no valid status line")
                                  : std::string("status ").append(std::to_string(download.status));
    case DownloadRefusal::kNoLength:
      return "the answer announces no length";
    case DownloadRefusal::kTooLarge:
      return std::string("too long (")
          .append(std::to_string(download.announced_bytes))
          .append(" bytes announced)");
    case DownloadRefusal::kBodyLonger:
      return "more bytes than announced";
    case DownloadRefusal::kBodyShorter:
      return "fewer bytes than announced";
    case DownloadRefusal::kTargetNotWritten:
      return "the downloaded copy could not be written beside OrxConfig.ini";
    case DownloadRefusal::kNotRequirements:
      return "the answer is no requirements file";
    case DownloadRefusal::kLocalFileKept:
      return "the local OrxConfig.ini cannot be replaced (read-only) and was kept";
  }
  // Reached only if the value is none of the enumerators; the switch has no default, so a compiler
  // can warn when a new one lacks a case.
  return {};
}

}  // namespace

std::string DownloadFailureReason(const ConfigDownload& download) {
  if (download.Succeeded()) {
    return {};
  }
  // The sink's reason is the precise one: the client only knows that it was refused.
  if (download.refusal != DownloadRefusal::kNone &&
      (download.transfer == HttpOutcome::kCompleted ||
       download.transfer == HttpOutcome::kRefusedBySink)) {
    // A refusal counts only with these two outcomes. When the connection breaks off, Finish may
    // add kBodyShorter, but the useful answer is then "the connection broke off" from the table.
    return RefusalReason(download);
  }
  if (download.transfer == HttpOutcome::kHelperFailed) {
    // With helper_end "died of signal 11 (SIGSEGV)" the helper's name becomes the subject of that
    // phrase; without it the text ends in "failed".
    return "the download helper orx-precheck-download " +
           (download.helper_end.empty() ? std::string("failed") : download.helper_end);
  }
  for (const auto& [outcome, reason] : kTransferReasons) {
    if (outcome == download.transfer) {
      return std::string(reason);
    }
  }
  return "the download failed";
}

std::string DownloadFailureLine(std::string_view url, const AcquiredConfigFile& file,
                                bool local_used) {
  // download is unset when no address was given or the program's folder is unknown.
  if (!file.download || file.download->Succeeded()) {
    return {};
  }
  std::string line = "The requirements file could not be downloaded from ";
  line += url;
  line += ": ";
  line += DownloadFailureReason(*file.download);
  line += '.';
  // The caller decides this; file.code is not looked at here.
  if (local_used) {
    line += " The local OrxConfig.ini is used.";
  }
  return line;
}

std::string ConfigUnavailableLine(const AcquiredConfigFile& file) {
  const std::string where = WideToUtf8(file.path.u16string());
  switch (file.problem) {
    case ConfigFileProblem::kNone:
      return {};
    case ConfigFileProblem::kNoProgramFolder:
      return "No requirements file: the program's folder cannot be determined.";
    case ConfigFileProblem::kMissing:
      return "No requirements file: " + where + " does not exist.";
    case ConfigFileProblem::kUnreadable:
      return "No requirements file: " + where + " cannot be read: " + file.reason + ".";
    case ConfigFileProblem::kNoRequirementSection:
      // Repeats the section names of kConfigKeys by hand, so a new section must be added here too.
      return "No requirements file: " + where +
             " holds none of the sections [OS], [HDD], [VOLUME], [RAM], [BIOS], [HOTFIX], "
             "[SOFTWAREEXCEPTION].";
  }
  return {};
}

}  // namespace orx
