/*
 * Runs the whole summary command: reads the inputs, adds the expectations of the request, sums up,
 * prints the table, writes the files asked for and picks the exit status. The table is printed
 * before any file is written, so a file that fails does not cost the user the table. Problems with
 * the list of expected hosts join those of the inputs and so reach the same summary.
 */
#include "summary/summarize_command.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/utc_time_text.h"
#include "summary/result_reading.h"
#include "summary/summary_csv.h"
#include "summary/summary_html.h"
#include "summary/summary_text.h"

namespace orx {
namespace {

// Writes `bytes` to `path`; false, with the path and the system's reason on `errors`,
// when that fails.
bool WriteSummaryFile(const std::string& path, const std::string& bytes, std::string_view what,
                      std::ostream& errors) {
  // Cleared first, so that a value left by an earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  std::ofstream file(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  int reason = errno;
  if (file) {
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the state is tested, because buffered bytes may reach the disk only now, and a
    // full disk would otherwise go unnoticed.
    file.close();
    reason = errno;
  }
  if (file) {
    return true;
  }
  errors << "The " << what << " summary could not be written to " << path;
  if (reason != 0) {
    errors << ": " << std::generic_category().message(reason);
  }
  errors << ".\n" << std::flush;
  return false;
}

// The host names of an --expect file: one a line, blanks around a name and everything
// from "#" on ignored. A file that cannot be read is named among the inputs not used.
std::vector<std::string> ExpectedHosts(const std::string& path, ReadResults& read) {
  errno = 0;
  std::ifstream file(PathFromUtf8(path), std::ios::binary);
  const int reason = errno;
  std::vector<std::string> hosts;
  if (!file) {
    read.problems.push_back(
        {path, "the list of expected hosts cannot be read" +
                   (reason != 0 ? ": " + std::generic_category().message(reason) : "")});
    return hosts;
  }
  std::string line;
  while (std::getline(file, line)) {
    // Without a "#" the search gives npos and the whole line stays. "PC-7 # lab" becomes "PC-7 "
    // here and "PC-7" after the trimming below.
    line = line.substr(0, line.find('#'));
    // The carriage return counts as a blank because the file is opened in binary mode, where CRLF
    // line ends keep it.
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) {
      continue;
    }
    const std::size_t end = line.find_last_not_of(" \t\r");
    hosts.push_back(line.substr(start, end - start + 1));
  }
  return hosts;
}

}  // namespace

int RunSummarize(const SummaryRequest& request, std::ostream& table, std::ostream& errors) {
  return RunSummarize(request, std::chrono::system_clock::now(), table, errors);
}

int RunSummarize(const SummaryRequest& request, std::chrono::system_clock::time_point now,
                 std::ostream& table, std::ostream& errors) {
  ReadResults read = ReadResultInputs(request.inputs);
  SummaryExpectations expectations;
  if (request.expect_path) {
    // May add to `read.problems`, so it has to run before `read` is moved into SumUpResults.
    expectations.expected_hosts = ExpectedHosts(*request.expect_path, read);
  }
  if (request.max_age_seconds) {
    expectations.stale_before = UtcTimeText(now - std::chrono::seconds(*request.max_age_seconds));
  }
  const ResultSummary summary = SumUpResults(std::move(read), expectations);
  table << SummaryText(summary) << std::flush;
  bool written = true;
  if (request.csv_path) {
    written = WriteSummaryFile(*request.csv_path, SummaryCsv(summary), "CSV", errors) && written;
  }
  if (request.html_path) {
    // The call stands to the left of && so that the HTML file is still written when the CSV file
    // failed.
    written = WriteSummaryFile(*request.html_path, SummaryHtml(summary), "HTML", errors) && written;
  }
  if (!written) {
    // A file that was not written outranks unused inputs, whatever the summary holds.
    return kSummaryNotWrittenExitCode;
  }
  return summary.problems.empty() && !summary.hosts.empty() && summary.HostsUnaccounted() == 0
             ? kSummaryCompleteExitCode
             : kSummaryInputsNotUsedExitCode;
}

}  // namespace orx
