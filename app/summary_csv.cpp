/*
 * Builds the CSV summary as one string: a byte order mark, a header record, then one record per
 * host in the summary's order. AppendRecord passes each field through CsvField, which quotes it,
 * and ends the record with CRLF. A host's first failure has columns of its own; the others share a
 * single field.
 */
#include "app/summary_csv.h"

#include <array>

namespace orx {
namespace {

// By this mark spreadsheet programs take the file for UTF-8 rather than for a local code page.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Characters that can make a spreadsheet read a cell as a formula when they come first.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

std::string Number(std::int64_t value) { return std::to_string(value); }

// The failures after the first: "<check> <code> (<kind>)", separated by "; ".
std::string FurtherFailures(const HostResult& host) {
  std::string text;
  for (std::size_t i = 1; i < host.failures.size(); ++i) {
    const HostFailure& failure = host.failures[i];
    text += (text.empty() ? "" : "; ") + failure.check + ' ' + Number(failure.code) + " (" +
            std::string(FailureKindName(failure.kind)) + ')';
  }
  return text;
}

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
  // Quotes alone do not keep a spreadsheet from evaluating a cell, so an apostrophe goes in front:
  // =1+1 is written as "'=1+1". Numbers pass here too, so a negative one gets the apostrophe as
  // well.
  if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) {
    field += '\'';
  }
  for (const char c : text) {
    field += c;
    // A quote inside the text is doubled: a"b becomes "a""b".
    if (c == '"') {
      field += '"';
    }
  }
  return field + '"';
}

std::string SummaryCsv(const ResultSummary& summary) {
  constexpr std::array<std::string_view, 14> kColumns{"host",           "verdict",
                                                      "result_code",    "exit_code",
                                                      "failed_check",   "failure_code",
                                                      "failure_kind",   "failure_message",
                                                      "failure_detail", "other_failures",
                                                      "finished_at",    "program_version",
                                                      "schema_version", "file"};
  std::string csv(kByteOrderMark);
  AppendRecord(csv, kColumns);
  for (const HostResult& host : summary.hosts) {
    const HostFailure* first = host.failures.empty() ? nullptr : &host.failures.front();
    // The order must match kColumns. A value too many does not compile, but one too few would only
    // leave the last field empty.
    const std::array<std::string, kColumns.size()> row{
        host.host,
        std::string(VerdictName(host.Verdict())),
        Number(host.result_code),
        host.exit_code ? Number(*host.exit_code) : std::string(),
        first ? first->check : std::string(),
        first ? Number(first->code) : std::string(),
        first ? std::string(FailureKindName(first->kind)) : std::string(),
        first ? first->message : std::string(),
        first ? first->detail : std::string(),
        FurtherFailures(host),
        host.finished_at,
        host.program_version,
        Number(host.schema_version),
        host.file};
    AppendRecord(csv, row);
  }
  return csv;
}

}  // namespace orx
