/*
 * Lays out the summary as plain text: a headline, the counts by verdict, the failing checks and,
 * when there are any, the inputs not used. AppendTable measures all rows before it writes the
 * first, so a column is as wide as its widest cell. Check names and messages go through
 * TerminalSafe before they reach the table, so the widths are those of the text as shown.
 */
#include "app/summary_text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orx {
namespace {

// Characters on screen, for the columns: every UTF-8 byte but a continuation byte.
std::size_t Width(std::string_view text) {
  // Continuation bytes have 10 as their top two bits, so the pair C3 A9 counts as one character.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

std::string PaddedLeft(std::string_view text, std::size_t width) {
  // The min keeps the unsigned subtraction from wrapping when the text is wider than the column;
  // such text gets no padding and is not cut.
  return std::string(width - std::min(width, Width(text)), ' ') + std::string(text);
}
std::string PaddedRight(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width - std::min(width, Width(text)), ' ');
}

// One table: the first column left-aligned, the others right-aligned, the last (free
// text) left-aligned and unpadded.
using Row = std::vector<std::string>;

void AppendTable(std::string& out, const std::vector<Row>& rows, bool last_is_text) {
  std::vector<std::size_t> widths;
  for (const Row& row : rows) {
    // Rows may differ in length; the list of widths only grows, and a new column starts at 0.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], Width(row[i]));
    }
  }
  for (const Row& row : rows) {
    std::string line = " ";
    for (std::size_t i = 0; i < row.size(); ++i) {
      const bool text_column = i == 0 || (last_is_text && i + 1 == row.size());
      line += ' ';
      if (i + 1 == row.size() && text_column) {
        line += row[i];
      } else {
        line += text_column ? PaddedRight(row[i], widths[i]) : PaddedLeft(row[i], widths[i]);
      }
    }
    out += line + '\n';
  }
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // In UTF-8 the C1 controls are the pairs C2 80 to C2 9F. Both bytes become a single "?", while
    // C2 A0 and above are kept, and so is a C2 that ends the text.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) {
      ++i;
    }
    safe += (byte < 0x20 || byte == 0x7F || c1) ? '?' : text[i];
  }
  return safe;
}

// Gives "1 host" but "0 hosts" and "2 hosts"; it suits only nouns whose plural is a plain s.
std::string Counted(std::size_t count, std::string_view noun) {
  return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

std::string SummaryHeadline(const ResultSummary& summary) {
  std::string line = Counted(summary.hosts.size(), "host") + " from " +
                     Counted(static_cast<std::size_t>(summary.files), "file");
  if (!summary.problems.empty()) {
    line += "; " + Counted(summary.problems.size(), "input") + " not used (below)";
  }
  return line;
}

std::string SummaryText(const ResultSummary& summary) {
  const std::size_t unused = summary.problems.size();
  std::string out = SummaryHeadline(summary) + ".\n";

  out += "\nHosts by verdict\n";
  std::vector<Row> verdicts;
  for (std::size_t i = 0; i < kHostVerdicts.size(); ++i) {
    // The index pairs a name with its count, so hosts_by_verdict must keep the order of
    // kHostVerdicts. A verdict without hosts is still listed, with 0.
    verdicts.push_back(
        {std::string(VerdictName(kHostVerdicts[i])), std::to_string(summary.hosts_by_verdict[i])});
  }
  AppendTable(out, verdicts, false);

  out += "\nHosts by failing check\n";
  if (summary.failing_checks.empty()) {
    out += "  none\n";
  } else {
    std::vector<Row> checks{
        {"check", "code", "hosts", "not met", "not determined", "unknown", "reason"}};
    for (const FailingCheck& check : summary.failing_checks) {
      // The kinds are read by position and must agree with the header row: 0 is "not met", 1 "not
      // determined", 2 "unknown".
      checks.push_back({TerminalSafe(check.check), std::to_string(check.code),
                        std::to_string(check.hosts), std::to_string(check.hosts_by_kind[0]),
                        std::to_string(check.hosts_by_kind[1]),
                        std::to_string(check.hosts_by_kind[2]), TerminalSafe(check.message)});
    }
    AppendTable(out, checks, true);
  }

  if (unused != 0) {
    out += "\nInputs not used (" + std::to_string(unused) + ")\n";
    for (const InputProblem& problem : summary.problems) {
      out += "  " + TerminalSafe(problem.file) + ": " + TerminalSafe(problem.reason) + '\n';
    }
  }
  return out;
}

}  // namespace orx
