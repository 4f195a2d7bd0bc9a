// The summary of many results as CSV, one row per host, for a spreadsheet: UTF-8 with a
// byte order mark (so that spreadsheets do not read it in the local code page), CRLF line
// ends, every field quoted.
#ifndef ORX_SUMMARY_SUMMARY_CSV_H
#define ORX_SUMMARY_SUMMARY_CSV_H

#include <string>
#include <string_view>

#include "summary/result_summary.h"

namespace orx {

[[nodiscard]] std::string SummaryCsv(const ResultSummary& summary);

// One field, quoted. Text from a PC that starts like a formula (= + - @, a tab or a
// carriage return) gets a leading apostrophe, so a spreadsheet shows it instead of
// computing it.
[[nodiscard]] std::string CsvField(std::string_view text);

}  // namespace orx

#endif  // ORX_SUMMARY_SUMMARY_CSV_H
