// What one summary is asked for, as plain values: the command line (app/) reads them from
// --summarize and its options and hands them down, so the summary knows no command line.
#ifndef ORX_SUMMARY_SUMMARY_REQUEST_H
#define ORX_SUMMARY_SUMMARY_REQUEST_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orx {

struct SummaryRequest {
  // The JSON results: files, and folders whose *.json files are read.
  std::vector<std::string> inputs;
  // Where the summary goes besides the terminal.
  std::optional<std::string> csv_path;
  std::optional<std::string> html_path;
  // The hosts the summary expects a result of, one a line; those without are counted.
  std::optional<std::string> expect_path;
  // Results older than this many seconds count as stale.
  std::optional<std::int64_t> max_age_seconds;
};

}  // namespace orx

#endif  // ORX_SUMMARY_SUMMARY_REQUEST_H
