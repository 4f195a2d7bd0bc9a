// `--summarize DIR-or-FILE...`: reads many JSON results, prints the summary table and
// writes the CSV and HTML files the command line names. Runs no scan; shared by every
// program.
#ifndef ORX_SUMMARY_SUMMARIZE_COMMAND_H
#define ORX_SUMMARY_SUMMARIZE_COMMAND_H

#include <chrono>
#include <ostream>

#include "summary/summary_request.h"

namespace orx {

// Exit status of a summary: every input was a result and every file was written.
inline constexpr int kSummaryCompleteExitCode = 0;
// Some input was not a usable result (named in the table), there was no result at all, or
// a host has no current result (no result, stale, run failed); the summary of the others
// was still printed and written.
inline constexpr int kSummaryInputsNotUsedExitCode = 1;
// The CSV or HTML file could not be written (path and reason on standard error), as a
// scan whose report cannot be written ends.
inline constexpr int kSummaryNotWrittenExitCode = 102;

// `table` takes the summary table, `errors` what could not be written.
int RunSummarize(const SummaryRequest& request, std::ostream& table, std::ostream& errors);
// The same at the time `now`, from which --max-age counts.
int RunSummarize(const SummaryRequest& request, std::chrono::system_clock::time_point now,
                 std::ostream& table, std::ostream& errors);

}  // namespace orx

#endif  // ORX_SUMMARY_SUMMARIZE_COMMAND_H
