/*
 * Renders the summary as CSV text, one header record and then one record per host in the summary's
 * order. Each row shows the failure that decided the verdict in columns of its own and gathers the
 * others in one column. Every field, the header's too, passes through CsvField, which does the
 * quoting.
 */
#include "summary/summary_csv.h"

#include <array>

namespace orx {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// The failures besides the deciding one: "<check> <code> (<kind>)", separated by "; ".
std::string FurtherFailures(const HostResult& host) {
  std::string text;
  const HostFailure* deciding = host.DecidingFailure();
  for (const HostFailure& failure : host.failures) {
    // Compared by address, not by content, so a second failure with the same check and code is
    // still listed.
    if (&failure == deciding) {
      continue;
    }
    text += (text.empty() ? "" : "; ") + failure.check + ' ' + std::to_string(failure.code) + " (" +
            std::string(RecordedFailureKindName(failure.kind)) + ')';
  }
  return text;
}

// A template because the header is an array of string views and the rows are arrays of strings.
template <typename Fields>
void AppendRecord(std::string& csv, const Fields& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) {
      csv += ',';
    }
    csv += CsvField(fields[i]);
  }
  csv += "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text) {
  std::string field = "\"";
  // Only the first character is tested, and the apostrophe goes inside the quotes: =1+2 becomes
  // "'=1+2".
  if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) {
    field += '\'';
  }
  for (const char c : text) {
    field += c;
    // A quote within a field is doubled: a"b is written as "a""b".
    if (c == '"') {
      field += '"';
    }
  }
  return field + '"';
}

std::string SummaryCsv(const ResultSummary& summary) {
  constexpr std::array<std::string_view, 15> kColumns{
      "host",           "verdict",        "result_code",        "exit_code",
      "failed_check",   "failure_code",   "failure_kind",       "failure_message",
      "failure_detail", "other_failures", "finished_at",        "program_version",
      "schema_version", "file",           "requirements_sha256"};
  std::string csv(kByteOrderMark);
  AppendRecord(csv, kColumns);
  for (const HostResult& host : summary.hosts) {
    const HostFailure* first = host.DecidingFailure();
    // A stand-in for a missing result or a failed run has no scan to give a code.
    const bool scanned = !host.missing && !host.run_failed;
    // The values must stand in the order of kColumns. The shared size rejects a value too many,
    // but one too few would compile and leave the last column empty. For a host without failures,
    // the detail column takes the error of its failed run.
    const std::array<std::string, kColumns.size()> row{
        host.host,
        std::string(VerdictName(host.Verdict())),
        scanned ? std::to_string(host.result_code) : std::string(),
        host.exit_code ? std::to_string(*host.exit_code) : std::string(),
        first ? first->check : std::string(),
        first ? std::to_string(first->code) : std::string(),
        first ? std::string(RecordedFailureKindName(first->kind)) : std::string(),
        first ? first->message : std::string(),
        first ? first->detail : host.run_error,
        FurtherFailures(host),
        host.finished_at,
        host.program_version,
        host.missing ? std::string() : std::to_string(host.schema_version),
        host.file,
        host.requirements_sha256};
    AppendRecord(csv, row);
  }
  return csv;
}

}  // namespace orx
