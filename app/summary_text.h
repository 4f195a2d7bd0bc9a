// The summary of many results as a table for the terminal: hosts by verdict, hosts by
// failing check with code and reason, and the files that were not used with the reason.
#ifndef ORX_APP_SUMMARY_TEXT_H
#define ORX_APP_SUMMARY_TEXT_H

#include <string>
#include <string_view>

#include "app/result_summary.h"

namespace orx {

[[nodiscard]] std::string SummaryText(const ResultSummary& summary);

// `text` from a PC with its control characters (C0, DEL, C1) made visible as "?", so that
// a name cannot move the cursor or recolour the terminal it is shown on.
[[nodiscard]] std::string TerminalSafe(std::string_view text);

}  // namespace orx

#endif  // ORX_APP_SUMMARY_TEXT_H
