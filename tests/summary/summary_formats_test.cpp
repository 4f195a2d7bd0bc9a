// The three forms of a summary: the terminal table, the CSV file and the web page, each with
// text from the PCs that tries to act on the terminal, the spreadsheet or the browser.
// tests/summary/summary_page_test.py opens the page in a real browser.
#include <gtest/gtest.h>

#include "summary/result_summary.h"
#include "summary/summary_csv.h"
#include "summary/summary_html.h"
#include "summary/summary_text.h"

namespace orx {
namespace {

// Builds a host as the reader would hand it over, passed exactly when it has no failures.
HostResult Host(std::string name, std::vector<HostFailure> failures = {}) {
  HostResult host;
  host.host = std::move(name);
  // Uses host.host because name has already been moved from.
  host.file = "results/" + host.host + ".json";
  host.schema_version = 2;
  host.program_version = "1.2.2.1";
  host.finished_at = "2026-12-15T09:00:00Z";
  host.passed = failures.empty();
  // The codes come from the first failure in the list, not from the one that decides the verdict;
  // a later test relies on that difference. Without failures they are 59 and 0.
  host.result_code = failures.empty() ? 59 : failures.front().code;
  host.exit_code = failures.empty() ? 0 : host.result_code;
  // Moved last, because the lines above still read the list.
  host.failures = std::move(failures);
  return host;
}

ResultSummary Summary(std::vector<HostResult> hosts, std::vector<InputProblem> problems = {}) {
  ReadResults read;
  // Counted before the vectors are moved away. Each problem stands for one file, so three hosts
  // and one problem give the 4 files of the table below.
  read.files = static_cast<int>(hosts.size() + problems.size());
  read.hosts = std::move(hosts);
  read.problems = std::move(problems);
  return SumUpResults(std::move(read));
}

TEST(SummaryText, TheTableCountsHostsByVerdictAndByFailingCheck) {
  const ResultSummary summary = Summary(
      {Host("PC-1"),
       Host("PC-2", {{"Hard disk", 5, RecordedFailureKind::kNotMet, "Disk too small.", "disk 1"}}),
       Host("PC-3", {{"Hard\x1b[31mdisk", 7, RecordedFailureKind::kUnknown, "bell\a", ""},
                     {"Hard disk", 5, RecordedFailureKind::kUndetermined, "Disk too small.", ""}})},
      {{"results/x.json", "not JSON (byte 1)"}});
  // The full text is compared because widths depend on the data: the check column is as wide as
  // the longest name after cleaning. PC-3 has an unknown and an undetermined failure; it counts as
  // failed and is listed with the unknown one. Hard disk is counted for both PC-2 and PC-3, once
  // under each kind.
  EXPECT_EQ(SummaryText(summary),
            "3 hosts from 4 files; 1 input not used (below).\n"
            "\n"
            "Hosts by verdict\n"
            "  passed                  1\n"
            "  not met                 1\n"
            "  could not be determined 0\n"
            "  failed                  1\n"
            "  stopped                 0\n"
            "  run failed              0\n"
            "  stale                   0\n"
            "  no result               0\n"
            "\n"
            "Hosts not passed (2)\n"
            "  host verdict check         code detail\n"
            "  PC-2 not met Hard disk        5 disk 1\n"
            "  PC-3 failed  Hard?[31mdisk    7 \n"
            "\n"
            "Hosts by failing check\n"
            "  check         code hosts not met not determined unknown reason\n"
            "  Hard disk        5     2       1              1       0 Disk too small.\n"
            "  Hard?[31mdisk    7     1       0              0       1 bell?\n"
            "\n"
            "Inputs not used (1)\n"
            "  results/x.json: not JSON (byte 1)\n");
  // ESC, DEL and the two-byte control C2h 9Bh become one question mark each, as does the line
  // break, while the accented letter is kept. The literal is split because the b after \x9b would
  // otherwise be read as another hex digit.
  EXPECT_EQ(TerminalSafe("a\x1b\x7f\xc2\x9b"
                         "b\xc3\xa9\n"),
            "a???b\xc3\xa9?");
}

TEST(SummaryCsv, OneQuotedRowPerHostWithFormulasShownAsText) {
  // Four of the names start with a character that can make a spreadsheet treat a cell as a
  // formula: equals, plus, minus and tab. PC-5 is the plain one that must stay unchanged.
  const ResultSummary summary =
      Summary({Host("=HYPERLINK(\"http://203.0.113.9\")",
                    {{"Hard disk", 5, RecordedFailureKind::kNotMet, "@SUM(A1)",
                      "disk 1, \"ST500\"\nline two"},
                     {"RAM", 29, RecordedFailureKind::kUndetermined, "", ""},
                     {"CPU", 35, RecordedFailureKind::kUnknown, "", ""}}),
               Host("+PC-2"), Host("-PC-3"), Host("\tPC-4"), Host("PC-5")});
  const std::string csv = SummaryCsv(summary);
  // EFh BBh BFh is the UTF-8 byte order mark, which tells a spreadsheet how the file is encoded;
  // it comes once, before the first column name.
  const std::string header =
      "\xEF\xBB\xBF\"host\",\"verdict\",\"result_code\",\"exit_code\",\"failed_check\","
      "\"failure_code\",\"failure_kind\",\"failure_message\",\"failure_detail\","
      "\"other_failures\",\"finished_at\",\"program_version\",\"schema_version\",\"file\","
      "\"requirements_sha256\"\r\n";
  ASSERT_TRUE(csv.starts_with(header)) << csv;
  // An apostrophe goes in front of a cell that starts like a formula, and inner quotes are
  // doubled. The file cell contains the same equals sign but starts with results/, so it gets no
  // apostrophe.
  const std::string formula_row =
      "\"'=HYPERLINK(\"\"http://203.0.113.9\"\")\",\"not met\",\"5\",\"5\",\"Hard disk\",\"5\","
      "\"not met\",\"'@SUM(A1)\",\"disk 1, \"\"ST500\"\"\nline two\","
      "\"RAM 29 (could not be determined); CPU 35 (unknown)\",\"2026-12-15T09:00:00Z\","
      "\"1.2.2.1\",\"2\",\"results/=HYPERLINK(\"\"http://203.0.113.9\"\").json\",\"\"\r\n";
  EXPECT_NE(csv.find(formula_row), std::string::npos) << csv;
  for (const char* host : {"\"'+PC-2\"", "\"'-PC-3\"", "\"'\tPC-4\"", "\"PC-5\""}) {
    // The line break in front ties the match to the start of a row, so the name inside the file
    // column cannot satisfy it.
    EXPECT_NE(csv.find(std::string("\r\n") + host + ",\"passed\""), std::string::npos) << host;
  }
  // Header, five hosts; the line break inside the quoted detail is no record's end.
  std::size_t records = 0;
  // Rows end in CR LF while the break inside the detail is a lone LF, so counting the pairs counts
  // the rows.
  for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) {
    ++records;
  }
  EXPECT_EQ(records, 6U);
}

// A host that is "not met" is shown with the requirement it misses, not with an unreadable
// disk that the scan listed first.
TEST(SummaryFormats, AHostIsShownWithTheFailureThatDecidedItsVerdict) {
  // The undetermined disk comes first in the list and the unmet requirement second, so showing the
  // first failure would give the wrong row.
  const ResultSummary summary = Summary(
      {Host("PC-1", {{"Hard disk", 5, RecordedFailureKind::kUndetermined, "Unreadable.", "disk 1"},
                     {"Installed software", 58, RecordedFailureKind::kNotMet, "Blocked.",
                      "program \"Vault\" on the exception list"}})});
  EXPECT_NE(SummaryText(summary).find("  PC-1 not met Installed software   58 program \"Vault\" on "
                                      "the exception list\n"),
            std::string::npos)
      << SummaryText(summary);
  // The result and exit codes stay at 5, from the first failure, while the check columns show code
  // 58. The disk is not lost: it moves to the other failures.
  EXPECT_NE(SummaryCsv(summary).find("\"not met\",\"5\",\"5\",\"Installed software\",\"58\",\"not "
                                     "met\",\"Blocked.\",\"program \"\"Vault\"\" on the exception "
                                     "list\",\"Hard disk 5 (could not be determined)\""),
            std::string::npos)
      << SummaryCsv(summary);
  EXPECT_NE(
      SummaryHtml(summary).find("<td>not met</td><td>Blocked.</td><td class=\"detail\">program "
                                "&quot;Vault&quot; on the exception list</td>"),
      std::string::npos);
}

TEST(SummaryHtml, TextFromThePcsIsShownAsTextAndThePageLoadsNothing) {
  // Holds the characters that have to be escaped in HTML: angle brackets, both kinds of quote and
  // the ampersand. It is used as host, check, message, detail, file name and reason, so each place
  // that prints one of them is covered.
  const std::string hostile = "<script>alert('x')</script>&\"";
  const ResultSummary summary = Summary(
      {Host(hostile, {{hostile, 5, RecordedFailureKind::kNotMet, hostile, hostile}}), Host("PC-2")},
      {{hostile + ".json", hostile}});
  const std::string html = SummaryHtml(summary);
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_EQ(html.find("'x'"), std::string::npos);
  // The page's own script is the only one.
  std::size_t scripts = 0;
  for (std::size_t at = html.find("<script"); at != std::string::npos;
       at = html.find("<script", at + 1)) {
    ++scripts;
  }
  EXPECT_EQ(scripts, 1U);
  EXPECT_NE(html.find("<td>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;</td>"),
            std::string::npos);
  // The policy refuses to load anything by default and allows just the inline style and script
  // that the page carries itself.
  EXPECT_NE(html.find("content=\"default-src 'none'; style-src 'unsafe-inline'; script-src "
                      "'unsafe-inline'\""),
            std::string::npos);
  // A plain text search over the whole page, so the page's own script may not contain a // comment
  // either.
  for (const char* outside : {"http:", "https:", "//", "src=", "href=", "@import", "url("}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  // PC-2 is the passed host and the one with the odd name is not met, so its text has not
  // disturbed the counts.
  EXPECT_NE(html.find("data-verdict=\"passed\" data-count=\"1\""), std::string::npos);
  EXPECT_NE(html.find("data-verdict=\"not met\" data-count=\"1\""), std::string::npos);
}

}  // namespace
}  // namespace orx
