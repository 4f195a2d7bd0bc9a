// Many JSON results summed up, for the administrator of a fleet: each host's verdict, the
// hosts by verdict and by failing check, and every input that could not be used, named.
// Reading the files is summary/result_reading.h; each output format has a file of its own.
#ifndef ORX_SUMMARY_RESULT_SUMMARY_H
#define ORX_SUMMARY_RESULT_SUMMARY_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orx {

// Whether a failure tells "fix the PC" from "run it again properly". Results of schema
// version 1 do not say.
enum class RecordedFailureKind { kNotMet, kUndetermined, kUnknown };

enum class HostVerdict {
  kPassed,
  // At least one requirement is not met.
  kNotMet,
  // Every failure is one the scan could not determine (no rights, unreadable disk).
  kUndetermined,
  // Failed, and the result does not say whether a requirement was not met.
  kFailed,
  kStopped,
  // The program ran but could not scan (exit 100 to 103, a crash): the fleet tool kept
  // its exit code and standard error instead of a result.
  kRunFailed,
  // A result older than --max-age: not this round's.
  kStale,
  // Expected (--expect), but no result names the host.
  kNoResult,
};
inline constexpr std::array<HostVerdict, 8> kHostVerdicts{
    HostVerdict::kPassed, HostVerdict::kNotMet,  HostVerdict::kUndetermined,
    HostVerdict::kFailed, HostVerdict::kStopped, HostVerdict::kRunFailed,
    HostVerdict::kStale,  HostVerdict::kNoResult};

[[nodiscard]] std::string_view VerdictName(HostVerdict verdict);
[[nodiscard]] std::string_view RecordedFailureKindName(RecordedFailureKind kind);

struct HostFailure {
  std::string check;
  std::int64_t code = 0;
  RecordedFailureKind kind = RecordedFailureKind::kUnknown;
  std::string message;
  std::string detail;
};

// One host's result as read from its document. Text is UTF-8 as the document holds it:
// it comes from the PC and is escaped by each output format.
struct HostResult {
  std::string host;
  // The file it was read from, as UTF-8 text.
  std::string file;
  std::int64_t schema_version = 0;
  std::string program_version;
  std::string finished_at;
  std::int64_t result_code = 0;
  std::optional<std::int64_t> exit_code;
  bool passed = false;
  bool stopped = false;
  std::vector<HostFailure> failures;
  // Which requirements file the host was judged by (schema version 3; empty before):
  // its SHA-256, "downloaded" or "local", and how the download went.
  std::string requirements_sha256;
  std::string requirements_source;
  std::string requirements_download;
  // A run that gave no result: the fleet tool's record of why (exit code and standard
  // error), in place of the scan's fields.
  bool run_failed = false;
  std::string run_error;
  // Set by the summary: older than --max-age, or expected and without any result.
  bool stale = false;
  bool missing = false;

  [[nodiscard]] HostVerdict Verdict() const;
  // The failure that decided the verdict: the first requirement not met, else the first
  // failure; nothing when there is none.
  [[nodiscard]] const HostFailure* DecidingFailure() const;
};

// An input that gave no host: the file (or folder) and why, in words for the user.
struct InputProblem {
  std::string file;
  std::string reason;
};

// Hosts whose failures name one check with one code.
struct FailingCheck {
  std::string check;
  std::int64_t code = 0;
  // The message of the first host that reported it.
  std::string message;
  int hosts = 0;
  // The same hosts split by what each failure says about itself, in RecordedFailureKind order.
  std::array<int, 3> hosts_by_kind{};
};

// Hosts judged by one requirements file.
struct RequirementsGroup {
  // Empty for results that do not say (schema versions 1 and 2, a failed run).
  std::string sha256;
  int hosts = 0;
  int downloaded = 0;
  int local = 0;
  // A host of the group, to say where to look.
  std::string example_host;
};

// What the summary holds the results against: the hosts it expects and how old a result
// may be. Empty: every result counts as it is.
struct SummaryExpectations {
  // Host names as the fleet tool knows them; a name matches a result by its computer
  // name, by its file's name (<name>.json) or, for a DNS name, by its first label.
  std::vector<std::string> expected_hosts;
  // ISO 8601 UTC text: results that finished before it are stale.
  std::optional<std::string> stale_before;
};

struct ResultSummary {
  // One per host, ordered by name (ASCII case ignored).
  std::vector<HostResult> hosts;
  std::vector<InputProblem> problems;
  // Indexed by the position of the verdict in kHostVerdicts.
  std::array<int, kHostVerdicts.size()> hosts_by_verdict{};
  // Most hosts first; every failure of a result counts, with --all-checks more than one.
  std::vector<FailingCheck> failing_checks;
  // Most hosts first; more than one means the fleet was judged by different files.
  std::vector<RequirementsGroup> requirements;
  // How many files were looked at (read or not).
  int files = 0;
  // Hosts that are not accounted for by a current result: run failed, stale, no result.
  [[nodiscard]] int HostsUnaccounted() const;
  // The number of different requirements files, those of unknown results not counted.
  [[nodiscard]] std::size_t RequirementsFiles() const;
};

// What reading gave, in the order the files were read.
struct ReadResults {
  std::vector<HostResult> hosts;
  std::vector<InputProblem> problems;
  int files = 0;
};

// Sums up `read`. A host named by two files counts once, with the later scan (the first
// file read when both ended at the same time); the other file is named as a problem.
[[nodiscard]] ResultSummary SumUpResults(ReadResults read,
                                         const SummaryExpectations& expectations = {});

}  // namespace orx

#endif  // ORX_SUMMARY_RESULT_SUMMARY_H
