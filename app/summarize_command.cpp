/*
 * Reads the result inputs, sums them up, prints the table and then writes the CSV and HTML files
 * that were asked for. The exit code is chosen last, and a file that could not be written outranks
 * inputs that were not used.
 */
#include "app/summarize_command.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "app/result_reading.h"
#include "app/summary_csv.h"
#include "app/summary_html.h"
#include "app/summary_text.h"

namespace orx {
namespace {

// Writes `bytes` to `path`; false, with the path and the system's reason on `errors`,
// when that fails.
bool WriteSummaryFile(const std::string& path, const std::string& bytes, std::string_view what,
                      std::ostream& errors) {
  // Cleared first, because the stream itself reports only that it failed, and a stale errno would
  // be shown as this file's reason.
  errno = 0;
  std::ofstream file(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  int reason = errno;
  if (file) {
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show only here; the stream is
    // therefore tested again below.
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

}  // namespace

int RunSummarize(const CommandLine& options, std::ostream& table, std::ostream& errors) {
  const ResultSummary summary = SumUpResults(ReadResultInputs(options.summary_inputs));
  table << SummaryText(summary) << std::flush;
  bool written = true;
  if (options.csv_path) {
    written = WriteSummaryFile(*options.csv_path, SummaryCsv(summary), "CSV", errors) && written;
  }
  if (options.html_path) {
    // The call stands before `written`, so the HTML file is still attempted after the CSV file has
    // failed.
    written = WriteSummaryFile(*options.html_path, SummaryHtml(summary), "HTML", errors) && written;
  }
  if (!written) {
    return kSummaryNotWrittenExitCode;
  }
  return summary.problems.empty() && !summary.hosts.empty() ? kSummaryCompleteExitCode
                                                            : kSummaryInputsNotUsedExitCode;
}

}  // namespace orx
