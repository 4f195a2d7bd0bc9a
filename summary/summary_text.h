// The summary of many results as a table for the terminal: hosts by verdict, every host
// that did not pass, the requirements files, hosts by failing check with code and reason,
// and the files that were not used with the reason.
#ifndef ORX_SUMMARY_SUMMARY_TEXT_H
#define ORX_SUMMARY_SUMMARY_TEXT_H

#include <string>
#include <string_view>

#include "summary/result_summary.h"

namespace orx {

[[nodiscard]] std::string SummaryText(const ResultSummary& summary);

// Every host that did not pass, one line each: host, verdict, the check and code that
// decided it, and the detail. Empty when every host passed.
[[nodiscard]] std::string HostsNotPassed(const ResultSummary& summary);

// The hosts grouped by the requirements file they were judged by, with a warning when
// there was more than one. Empty without hosts.
[[nodiscard]] std::string RequirementsFiles(const ResultSummary& summary);

// `text` from a PC with its control characters (C0, DEL, C1) made visible as "?", so that
// a name cannot move the cursor or recolour the terminal it is shown on.
[[nodiscard]] std::string TerminalSafe(std::string_view text);

// "1 host", "2 hosts": a count with its noun.
[[nodiscard]] std::string Counted(std::size_t count, std::string_view noun);

// The summary's first line: how many hosts from how many files, and how many not used.
[[nodiscard]] std::string SummaryHeadline(const ResultSummary& summary);

}  // namespace orx

#endif  // ORX_SUMMARY_SUMMARY_TEXT_H
