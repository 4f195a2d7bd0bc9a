/*
 * Turns a ResultSummary into plain text for the terminal. SummaryText joins the headline and the
 * sections in a fixed order, and each table section first builds rows of finished strings and then
 * hands them to one aligning helper. Text taken from results and inputs passes TerminalSafe before
 * it enters a row, so column widths are measured on exactly what is printed. The functions share
 * no state; each returns a new string or appends to the one it is given.
 */
#include "summary/summary_text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orx {
namespace {

// Characters on screen, for the columns: every UTF-8 byte but a continuation byte.
std::size_t Width(std::string_view text) {
  // A continuation byte has the bits 10xxxxxx, so its top two bits equal 0x80. For the bytes C3 A9
  // (é), C3 counts and A9 does not, which gives width 1.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

// The min keeps the unsigned subtraction from wrapping: text wider than the column gets no padding
// and is never cut. "42" in a column of 5 gets three spaces in front.
std::string PaddedLeft(std::string_view text, std::size_t width) {
  return std::string(width - std::min(width, Width(text)), ' ') + std::string(text);
}
std::string PaddedRight(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width - std::min(width, Width(text)), ' ');
}

using Row = std::vector<std::string>;

// One table whose columns are aligned as `alignment` says, one letter a column: 'l' left,
// 'r' right; a last column aligned left is free text and not padded.
void AppendAlignedTable(std::string& out, const std::vector<Row>& rows,
                        std::string_view alignment) {
  // The widths need every row before the first line can be written, hence two passes. The max in
  // the resize keeps a short row from dropping columns that a longer one added.
  std::vector<std::size_t> widths;
  for (const Row& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], Width(row[i]));
    }
  }
  for (const Row& row : rows) {
    // This space and the one added before each cell indent the table by two, while columns stay
    // one space apart.
    std::string line = " ";
    for (std::size_t i = 0; i < row.size(); ++i) {
      // A column beyond the end of `alignment` counts as left-aligned, so a short string is never
      // read past its end.
      const bool left = i >= alignment.size() || alignment[i] == 'l';
      line += ' ';
      // "Last" is judged per row, so a row shorter than the others also ends without trailing
      // spaces.
      if (i + 1 == row.size() && left) {
        line += row[i];
      } else {
        line += left ? PaddedRight(row[i], widths[i]) : PaddedLeft(row[i], widths[i]);
      }
    }
    out += line + '\n';
  }
}

// One table: the first column left-aligned, the others right-aligned, the last (free
// text) left-aligned and unpadded.
void AppendTable(std::string& out, const std::vector<Row>& rows, bool last_is_text) {
  const std::size_t columns = rows.empty() ? 0 : rows.front().size();
  // The first row sets the column count. Seven columns with text at the end give "lrrrrrl". The
  // back is set after the front, so a single column follows `last_is_text`. The check for zero is
  // needed because front() and back() of an empty string are undefined.
  std::string alignment(columns, 'r');
  if (columns != 0) {
    alignment.front() = 'l';
    alignment.back() = last_is_text ? 'l' : 'r';
  }
  AppendAlignedTable(out, rows, alignment);
}

// What decided a host's verdict, in words for the list of hosts that did not pass.
Row NotPassedRow(const HostResult& host) {
  const HostVerdict verdict = host.Verdict();
  // The last three cells stay empty until `set` fills them; each branch below calls it once, so
  // every row has the five cells its header names.
  Row row{TerminalSafe(host.host), std::string(VerdictName(verdict)), "", "", ""};
  const auto set = [&row](std::string check, std::string code, std::string detail) {
    row[2] = std::move(check);
    row[3] = std::move(code);
    row[4] = std::move(detail);
  };
  if (verdict == HostVerdict::kNoResult) {
    set("-", "-", "no result file names this host");
  } else if (verdict == HostVerdict::kRunFailed) {
    // Works on a copy because the trailing line ends are removed first; otherwise the text after
    // the last newline would be empty. "a\nb\n" becomes "a\nb", and the detail shown is "b". An
    // empty error gives an empty detail.
    std::string error = host.run_error;
    // Standard error ends with the line that says what stopped the run.
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) {
      error.pop_back();
    }
    const std::size_t last_line = error.find_last_of('\n');
    set("-", host.exit_code ? "exit " + std::to_string(*host.exit_code) : "-",
        TerminalSafe(last_line == std::string::npos ? error : error.substr(last_line + 1)));
  } else if (verdict == HostVerdict::kStale) {
    set("-", "-",
        "result of " +
            (host.finished_at.empty() ? std::string("an unknown time")
                                      : TerminalSafe(host.finished_at)) +
            ", older than --max-age");
  } else if (verdict == HostVerdict::kStopped) {
    set("-", std::to_string(host.result_code), "the scan was stopped (Ctrl-C or Stop)");
  } else if (const HostFailure* failure = host.DecidingFailure()) {
    set(TerminalSafe(failure->check), std::to_string(failure->code), TerminalSafe(failure->detail));
  } else {
    set("-", std::to_string(host.result_code), "");
  }
  return row;
}

}  // namespace

// The header row is always there, so one row means that no host is listed and the whole section,
// heading included, is left out. For the same reason the heading counts one less than the rows.
std::string HostsNotPassed(const ResultSummary& summary) {
  std::vector<Row> rows{{"host", "verdict", "check", "code", "detail"}};
  for (const HostResult& host : summary.hosts) {
    if (host.Verdict() != HostVerdict::kPassed) {
      rows.push_back(NotPassedRow(host));
    }
  }
  if (rows.size() == 1) {
    return {};
  }
  std::string out = "\nHosts not passed (" + std::to_string(rows.size() - 1) + ")\n";
  // The code is right-aligned as a number; the detail comes last as free text, so a long one does
  // not widen the other rows.
  AppendAlignedTable(out, rows, "lllrl");
  return out;
}

std::string RequirementsFiles(const ResultSummary& summary) {
  // Results before schema version 3 do not say; a fleet of them has nothing to group.
  if (summary.RequirementsFiles() == 0) {
    return {};
  }
  std::string out = "\nRequirements files\n";
  std::vector<Row> rows{{"sha256", "hosts", "downloaded", "local", "for example"}};
  for (const RequirementsGroup& group : summary.requirements) {
    // A group without a hash still gets its row, so its hosts do not vanish from the table.
    rows.push_back({group.sha256.empty() ? "(not said: older result)" : TerminalSafe(group.sha256),
                    std::to_string(group.hosts), std::to_string(group.downloaded),
                    std::to_string(group.local), TerminalSafe(group.example_host)});
  }
  AppendTable(out, rows, true);
  if (summary.RequirementsFiles() > 1) {
    out += "  Warning: these hosts were judged by " + std::to_string(summary.RequirementsFiles()) +
           " different requirements files.\n";
  }
  return out;
}

std::string TerminalSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // In UTF-8 the C1 controls are the two bytes C2 80 to C2 9F. The length test guards a C2 at
    // the very end. C2 A9 (©) is outside the range and passes through unchanged.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) {
      // Skips the second byte so that the pair becomes one "?". The line below then does not read
      // text[i], because c1 already chooses the "?".
      ++i;
    }
    // Newline and tab are below 0x20 too, so a table cell stays on one line: ESC followed by
    // "[31m" comes out as "?[31m".
    safe += (byte < 0x20 || byte == 0x7F || c1) ? '?' : text[i];
  }
  return safe;
}

// Only the count 1 is singular, so zero gives "0 hosts". The plural is a bare "s", so pass only
// nouns that form it that way.
std::string Counted(std::size_t count, std::string_view noun) {
  return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

// Has no full stop or line end; SummaryText adds both. "(below)" refers to the list of unused
// inputs that SummaryText puts last. Example: "3 hosts from 4 files; 1 input not used (below)".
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
  // One index reads both arrays, so hosts_by_verdict must keep the order of kHostVerdicts.
  // Verdicts with no hosts are listed too, with 0.
  for (std::size_t i = 0; i < kHostVerdicts.size(); ++i) {
    verdicts.push_back(
        {std::string(VerdictName(kHostVerdicts[i])), std::to_string(summary.hosts_by_verdict[i])});
  }
  AppendTable(out, verdicts, false);

  // These two return an empty string when they have nothing to show, and bring their own blank
  // line and heading otherwise, so no condition is needed here.
  out += HostsNotPassed(summary);
  out += RequirementsFiles(summary);

  out += "\nHosts by failing check\n";
  if (summary.failing_checks.empty()) {
    out += "  none\n";
  } else {
    std::vector<Row> checks{
        {"check", "code", "hosts", "not met", "not determined", "unknown", "reason"}};
    // The indices 0, 1 and 2 of hosts_by_kind must match the headings "not met", "not determined"
    // and "unknown" above; a change in the order of the kinds has to be made here as well.
    for (const FailingCheck& check : summary.failing_checks) {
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
