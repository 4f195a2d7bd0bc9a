// Reading many JSON results and summing them up: what every kind of bad file gives, the
// verdicts of schema versions 1 and 2, one host named twice, and the exit codes of
// --summarize.
#include "summary/result_summary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "summary/result_reading.h"
#include "summary/summarize_command.h"
#include "summary/summary_csv.h"
#include "summary/summary_html.h"
#include "summary/summary_text.h"
#include "support/result_documents.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

using testing::ListedFailure;
using testing::ResultDocument;
using testing::TempDir;

std::string Name(const std::filesystem::path& path) { return PathToUtf8(path); }

// Passes no expectations, so a host summed up this way is not measured against an age limit or a
// list of expected names.
ResultSummary SumUp(const std::vector<std::string>& inputs) {
  return SumUpResults(ReadResultInputs(inputs));
}

// Puts one good result among many unusable ones and checks that the bad ones neither stop the
// reading nor go unreported. The same inputs then go through RunSummarize to check the table and
// the exit code.
TEST(ResultReading, EveryBadInputIsNamedWithItsReasonAndTheRestIsSummedUp) {
  TempDir dir;
  const std::filesystem::path folder = dir.Path() / "results";
  // A directory whose name ends in .json: it must be neither opened as a result nor counted among
  // the files.
  std::filesystem::create_directories(folder / "subfolder.json");
  // Used twice below: whole as the good file, and cut to 120 characters as the truncated one, so
  // the cut alone accounts for the different outcome.
  const std::string good = ResultDocument("PC-1").Text();
  nlohmann::ordered_json no_name = ResultDocument("PC-2").Json();
  no_name.erase("computer_name");
  nlohmann::ordered_json failures_as_text = ResultDocument("PC-3").Json();
  failures_as_text["failures"] = "none";
  nlohmann::ordered_json version_as_text = ResultDocument("PC-4").Json();
  version_as_text["schema_version"] = "1";
  nlohmann::ordered_json failure_without_code =
      ResultDocument("PC-5").Failing({{"RAM", 29, ""}}).Json();
  // Damages one entry inside the list, so the check has to reach into the failures and not stop at
  // the top-level fields.
  failure_without_code["failures"][0].erase("code");
  // The letter in front of a file name fixes its place in the folder's order, which the comparison
  // of problems further down depends on. A new row has to keep that order, and cases[12] has to go
  // on meaning the duplicate.
  const struct {
    std::string file;
    std::string bytes;
    std::string reason;  // empty: the file gives a host
  } cases[] = {
      {"a-good.json", good, ""},
      {"b-empty.json", "", "empty file"},
      {"c-not-json.json", "hello", "not JSON (byte 1)"},
      {"d-truncated.json", good.substr(0, 120),
       "truncated: the JSON text ends before the document does"},
      {"e-later-schema.json", ResultDocument("PC-6").Version(4).Text(),
       "schema version 4, this program reads versions 1 to 3"},
      {"f-not-an-object.json", "[1, 2]", "not a result: the document is not a JSON object"},
      {"g-no-name.json", no_name.dump(), "not a result: no \"computer_name\" field"},
      {"h-failures-as-text.json", failures_as_text.dump(),
       "not a result: \"failures\" is not a list"},
      {"i-version-as-text.json", version_as_text.dump(),
       "not a result: \"schema_version\" is not a whole number"},
      {"j-failure-without-code.json", failure_without_code.dump(),
       "not a result: no \"code\" field"},
      // Deep enough to overflow a parser that recurses.
      {"k-deep.json", std::string(100000, '[') + std::string(100000, ']'),
       "not a result: the document is not a JSON object"},
      {"l-other-document.json", R"({"name": "orx", "version": 1})",
       "not a result: no \"schema_version\" field"},
      {"m-duplicate.json", ResultDocument("pc-1").FinishedAt("2026-12-01T00:00:00Z").Text(),
       "duplicate host \"pc-1\": " + Name(folder / "a-good.json") +
           " is used (finished 2026-12-15T09:00:00Z)"},
      {"n-too-large.json", std::string(kLargestResultFile + 1, ' '),
       "too large for a result (more than 16777216 bytes)"},
      {"notes.txt", "not read: only .json files of a folder are", ""},
  };
  // notes.txt is written like the rest, but its empty reason keeps it out of the expected
  // problems.
  for (const auto& c : cases) {
    dir.Write("results/" + c.file, c.bytes);
  }
  const std::filesystem::path empty_folder = dir.Path() / "empty";
  std::filesystem::create_directory(empty_folder);
  const std::vector<std::string> inputs{Name(folder), Name(dir.Path() / "missing.json"),
                                        Name(empty_folder)};

  const ResultSummary summary = SumUp(inputs);
  ASSERT_EQ(summary.hosts.size(), 1U);
  EXPECT_EQ(summary.hosts[0].host, "PC-1");
  // The folder gives 14 .json files and missing.json counts as one more, although it does not
  // exist. The empty folder, subfolder.json and notes.txt add nothing.
  EXPECT_EQ(summary.files, 15);
  std::vector<std::pair<std::string, std::string>> expected;
  for (const auto& c : cases) {
    // The duplicate is left out here because it comes last: reading reports its problems input by
    // input, and two results for one host are found only when the hosts are summed up.
    if (!c.reason.empty() && !c.file.starts_with("m-")) {
      expected.emplace_back(Name(folder / c.file), c.reason);
    }
  }
  expected.emplace_back(inputs[1], "not found");
  expected.emplace_back(inputs[2], "no .json files in this folder");
  expected.emplace_back(Name(folder / "m-duplicate.json"), cases[12].reason);
  std::vector<std::pair<std::string, std::string>> seen;
  for (const InputProblem& problem : summary.problems) {
    seen.emplace_back(problem.file, problem.reason);
  }
  // Compares the whole list, so a missing problem, an extra one or a changed order fails as well
  // as a wrong reason.
  EXPECT_EQ(seen, expected);

  std::ostringstream table;
  std::ostringstream errors;
  SummaryRequest request;
  request.inputs = inputs;
  // One usable host does not make the run complete: a single unused input is enough for this exit
  // code.
  EXPECT_EQ(RunSummarize(request, table, errors), kSummaryInputsNotUsedExitCode);
  // Both numbers are 15 by different routes. The files are one good and 14 unusable; the unused
  // inputs are those 14 and the empty folder, which is not a file.
  EXPECT_NE(table.str().find("1 host from 15 files; 15 inputs not used (below).\n"),
            std::string::npos)
      << table.str();
  EXPECT_NE(table.str().find(Name(folder / "d-truncated.json") + ": truncated"), std::string::npos);
  // Unusable inputs are part of the table, so the error stream stays empty.
  EXPECT_EQ(errors.str(), "");
}

TEST(ResultSummary, VerdictsAndFailingChecksFromSchemaVersions1And2) {
  TempDir dir;
  // A version 2 document with two additions, a list and a nested object. The host must still be
  // read and come out as passed, without a problem being reported.
  nlohmann::ordered_json later_fields = ResultDocument("PC-10").Version(2).Json();
  later_fields["config_findings"] = nlohmann::ordered_json::array({{{"line", 3}}});
  later_fields["something_new"] = {{"nested", true}};
  const std::vector<std::pair<std::string, std::string>> documents{
      {"a.json", later_fields.dump()},
      {"b.json", ResultDocument("pc-9").Text()},
      {"c.json", ResultDocument("PC-1").Failing({{"Hard disk", 5, "disk 1"}}).Text()},
      {"d.json", ResultDocument("PC-2")
                     .Failing({{"Hard disk", 5, "disk 2", "not met"},
                               {"RAM", 29, "", "could not be determined"},
                               {"Hard disk", 5, "disk 3", "not met"}})
                     .Version(2)
                     .Text()},
      {"e.json", ResultDocument("PC-3")
                     .Failing({{"Hard disk", 5, "", "could not be determined"}})
                     .Version(2)
                     .Text()},
      {"f.json", ResultDocument("PC-4")
                     .Failing({{"CPU", 35, "", "a word of a later program"}})
                     .Version(2)
                     .Text()},
      {"g.json", ResultDocument("PC-5").Stopped().Text()},
  };
  for (const auto& [name, text] : documents) {
    dir.Write(name, text);
  }
  // The folder itself is the input, so the order of the hosts below comes from the summary and not
  // from the file names: a.json holds PC-10, which ends up last.
  const ResultSummary summary = SumUp({Name(dir.Path())});
  EXPECT_TRUE(summary.problems.empty());

  std::vector<std::pair<std::string, std::string_view>> verdicts;
  for (const HostResult& host : summary.hosts) {
    verdicts.emplace_back(host.host, VerdictName(host.Verdict()));
  }
  // Hosts are ordered without regard to case and with their numbers compared as numbers: pc-9
  // stands before PC-10, where plain text order would put PC-10 right after PC-1. PC-2 has both
  // kinds of failure, and not met outranks could not be determined. PC-1 gives no kind and PC-4 an
  // unfamiliar one; both count as failed.
  const std::vector<std::pair<std::string, std::string_view>> expected_verdicts{
      {"PC-1", "failed"},  {"PC-2", "not met"}, {"PC-3", "could not be determined"},
      {"PC-4", "failed"},  {"PC-5", "stopped"}, {"pc-9", "passed"},
      {"PC-10", "passed"},
  };
  EXPECT_EQ(verdicts, expected_verdicts);
  // passed, not met, could not be determined, failed, stopped, run failed, stale, no result
  EXPECT_EQ(summary.hosts_by_verdict, (std::array<int, 8>{2, 1, 1, 2, 1, 0, 0, 0}));

  ASSERT_EQ(summary.failing_checks.size(), 3U);
  // Code 5 was recorded by PC-1 without a kind, by PC-2 for two disks and by PC-3 as undetermined,
  // which makes three hosts from four entries.
  const FailingCheck& disk = summary.failing_checks[0];
  EXPECT_EQ(std::tuple(disk.check, disk.code, disk.hosts, disk.message),
            std::tuple("Hard disk", 5, 3, "Hard disk requirement not met"));
  // not met, could not be determined, unknown: PC-2 counts once for its two disks.
  EXPECT_EQ(disk.hosts_by_kind, (std::array<int, 3>{1, 1, 1}));
  // Slot 1 is could not be determined. PC-2 lands there for its RAM although the host's own
  // verdict is not met, since the kind belongs to the single failure.
  EXPECT_EQ(std::tuple(summary.failing_checks[1].check, summary.failing_checks[1].hosts,
                       summary.failing_checks[1].hosts_by_kind[1]),
            std::tuple("RAM", 1, 1));
  // Slot 2 is unknown, where a kind goes that this program has no word for.
  EXPECT_EQ(std::tuple(summary.failing_checks[2].check, summary.failing_checks[2].hosts,
                       summary.failing_checks[2].hosts_by_kind[2]),
            std::tuple("CPU", 1, 1));
}

// The latest scan sits in the middle file, so neither keeping the first file read nor keeping the
// last one would pass. The spelling differs in case as well, and that must not make two hosts.
TEST(ResultSummary, AHostNamedTwiceCountsOnceWithItsLaterScan) {
  TempDir dir;
  dir.Write("x1.json", ResultDocument("PC-7").FinishedAt("2026-12-15T10:00:00Z").Text());
  dir.Write(
      "x2.json",
      ResultDocument("pc-7").Failing({{"RAM", 29, ""}}).FinishedAt("2026-12-15T12:00:00Z").Text());
  dir.Write("x3.json", ResultDocument("PC-7").FinishedAt("2026-12-15T11:00:00Z").Text());
  const ResultSummary summary = SumUp({Name(dir.Path())});
  ASSERT_EQ(summary.hosts.size(), 1U);
  EXPECT_EQ(summary.hosts[0].file, Name(dir.Path() / "x2.json"));
  // Index 3 is failed, the verdict of the kept scan, whose RAM failure carries no kind. The two
  // passed scans leave no trace in the counts.
  EXPECT_EQ(summary.hosts_by_verdict[3], 1);
  ASSERT_EQ(summary.problems.size(), 2U);
  EXPECT_EQ(summary.problems[0].file, Name(dir.Path() / "x1.json"));
  EXPECT_EQ(summary.problems[1].file, Name(dir.Path() / "x3.json"));
  // The reason quotes the name as the dropped file spells it, then points to the file that was
  // kept and to its finishing time.
  EXPECT_EQ(summary.problems[1].reason, "duplicate host \"PC-7\": " + Name(dir.Path() / "x2.json") +
                                            " is used (finished 2026-12-15T12:00:00Z)");
}

// The fleet as the playbook leaves it: a result of this round, one of last week, a failed
// run's record, an expected host without any file, and one named by its DNS name.
TEST(ResultSummary, EveryExpectedHostIsAccountedFor) {
  TempDir dir;
  dir.Write("pc-1.json", ResultDocument("PC-1").FinishedAt("2026-12-18T06:00:00Z").Text());
  dir.Write("pc-2.json", ResultDocument("PC-2").FinishedAt("2026-12-10T06:00:00Z").Text());
  // In a raw string the \n stays a backslash and an n, so it is JSON's escape that gives the error
  // text its line breaks. The table further down shows the last line with text, not the first.
  dir.Write("pc-3.json", R"({"schema_version": 3, "computer_name": "pc-3", "run_failed": true,
      "exit_code": 101, "finished_at": "2026-12-18T06:01:00Z",
      "error": "download failed\nNo requirements file: /opt/orx-precheck/OrxConfig.ini does not exist.\n"})");
  // The file and the expected list carry the DNS name while the document calls itself pc-5. The
  // two must be matched, or the host would appear twice: once with its result and once as no
  // result.
  dir.Write("pc-5.example.net.json", ResultDocument("pc-5")
                                         .Failing({{"RAM", 29, "", "not met"}})
                                         .Version(2)
                                         .FinishedAt("2026-12-18T05:00:00Z")
                                         .Text());
  // An older result for the same host under another spelling. It loses to the one above and stays
  // behind as an unused input, which matters for the exit code at the end.
  dir.Write("pc-5-old.json", ResultDocument("PC-5").FinishedAt("2026-12-01T00:00:00Z").Text());
  const std::string expect = Name(dir.Path() / "expected.txt");
  // Covers what the list's reader has to skip: a comment line, leading blanks, a comment after a
  // name and an empty line. The file lies in the input folder too, but without a .json ending it
  // is not read as a result.
  dir.Write("expected.txt",
            "# targeted by the playbook\npc-1\n  pc-2  # last week\npc-3\npc-4\n\n"
            "pc-5.example.net\n");
  const std::vector<std::string> inputs{Name(dir.Path())};
  ReadResults read = ReadResultInputs(inputs);
  SummaryExpectations expectations;
  expectations.expected_hosts = {"pc-1", "pc-2", "pc-3", "pc-4", "pc-5.example.net"};
  // 36 hours before 2026-12-18T06:00:00Z, the same limit that max_age_seconds gives in the
  // command-line run below. PC-2 finished on the 10th and falls before it.
  expectations.stale_before = "2026-12-16T18:00:00Z";
  const ResultSummary summary = SumUpResults(std::move(read), expectations);
  std::vector<std::pair<std::string, std::string_view>> verdicts;
  for (const HostResult& host : summary.hosts) {
    verdicts.emplace_back(host.host, VerdictName(host.Verdict()));
  }
  // PC-2 passed its own scan, but age overrides that verdict. pc-4 has no document, so its row
  // takes the spelling of the expected list.
  const std::vector<std::pair<std::string, std::string_view>> expected{{"PC-1", "passed"},
                                                                       {"PC-2", "stale"},
                                                                       {"pc-3", "run failed"},
                                                                       {"pc-4", "no result"},
                                                                       {"pc-5", "not met"}};
  EXPECT_EQ(verdicts, expected);
  // The stale, the run failed and the no result host. pc-5 is not among them: not met is still a
  // current answer.
  EXPECT_EQ(summary.HostsUnaccounted(), 3);
  EXPECT_EQ(summary.hosts_by_verdict, (std::array<int, 8>{1, 1, 0, 0, 0, 1, 1, 1}));
  // The CSV and the page count them as the table does.
  EXPECT_NE(SummaryCsv(summary).find("\"pc-4\",\"no result\",\"\",\"\""), std::string::npos);
  EXPECT_NE(SummaryHtml(summary).find("<tr data-verdict=\"no result\""), std::string::npos);
  EXPECT_NE(SummaryHtml(summary).find("data-verdict=\"stale\" data-count=\"1\""),
            std::string::npos);
  // Last week's failures do not count among this round's.
  ASSERT_EQ(summary.failing_checks.size(), 1U);
  EXPECT_EQ(summary.failing_checks[0].check, "RAM");

  // The same through the command line, with the list read from its file: exit 1.
  SummaryRequest request;
  request.inputs = {Name(dir.Path())};
  request.expect_path = expect;
  request.max_age_seconds = 36 * 3600;
  std::ostringstream table;
  std::ostringstream errors;
  // The current time is handed in, so the age limit does not depend on the day the test runs.
  EXPECT_EQ(
      RunSummarize(request,
                   std::chrono::sys_days{std::chrono::December / 18 / 2026} + std::chrono::hours(6),
                   table, errors),
      kSummaryInputsNotUsedExitCode);
  // The run that failed has no failing check, so its exit code stands in the code column and its
  // error text in the detail. Column widths follow the longest cell, so a change to one host's
  // data can shift the whole block.
  EXPECT_NE(table.str().find(
                "Hosts not passed (4)\n"
                "  host verdict    check     code detail\n"
                "  PC-2 stale      -            - result of 2026-12-10T06:00:00Z, older than "
                "--max-age\n"
                "  pc-3 run failed -     exit 101 No requirements file: "
                "/opt/orx-precheck/OrxConfig.ini does not exist.\n"
                "  pc-4 no result  -            - no result file names this host\n"
                "  pc-5 not met    RAM         29 \n"),
            std::string::npos)
      << table.str();
  // Without the expectations every result is current and counted as it is.
  request.expect_path.reset();
  request.max_age_seconds.reset();
  // The older PC-5 result is still a duplicate, so an input remains unused even with no list and
  // no age limit.
  EXPECT_EQ(RunSummarize(request, table, errors), kSummaryInputsNotUsedExitCode);
}

// Two hosts share one file, a third has another, and the fourth is an older result that does not
// say which file it was judged by.
TEST(ResultSummary, HostsAreGroupedByTheRequirementsFileTheyWereJudgedBy) {
  TempDir dir;
  const std::string pushed(64, 'a');
  const std::string downloaded(64, 'b');
  dir.Write("1.json", ResultDocument("PC-1").JudgedBy(pushed, "local").Text());
  dir.Write("2.json", ResultDocument("PC-2").JudgedBy(pushed, "local").Text());
  dir.Write("3.json", ResultDocument("PC-3").JudgedBy(downloaded, "downloaded").Text());
  dir.Write("4.json", ResultDocument("PC-4").Version(2).Text());
  const ResultSummary summary = SumUp({Name(dir.Path())});
  ASSERT_EQ(summary.requirements.size(), 3U);
  // Three groups but two files: the group without a hash is listed, yet it is not counted as a
  // file of its own.
  EXPECT_EQ(summary.RequirementsFiles(), 2U);
  EXPECT_EQ(std::tuple(summary.requirements[0].sha256, summary.requirements[0].hosts,
                       summary.requirements[0].local),
            std::tuple(pushed, 2, 2));
  const std::string text = SummaryText(summary);
  // The columns after the hash are hosts, downloaded and local, followed by the host names.
  EXPECT_NE(text.find("  " + downloaded + "     1          1     0 PC-3\n"), std::string::npos)
      << text;
  const std::size_t older = text.find("  (not said: older result)   ");
  // The searched text has 26 characters before its line break, so finding it 26 before the first
  // break after the label proves that it ends that very line and does not belong to a later one.
  EXPECT_EQ(text.find("   1          0     0 PC-4\n", older), text.find("\n", older) - 26) << text;
  EXPECT_NE(text.find("Warning: these hosts were judged by 2 different requirements files."),
            std::string::npos);
  // Leaves one known hash and PC-4 without any. An unknown file is not taken for a second one, so
  // the warning goes away.
  std::filesystem::remove(dir.Path() / "3.json");
  EXPECT_EQ(SummaryText(SumUp({Name(dir.Path())})).find("Warning"), std::string::npos);
}

TEST(Summarize, ExitCodesTellWhetherEveryInputWasUsedAndEveryFileWritten) {
  TempDir dir;
  dir.Write("pc-1.json", ResultDocument("PC-1").Text());
  SummaryRequest request;
  request.inputs = {Name(dir.Path() / "pc-1.json")};
  request.csv_path = Name(dir.Path() / "fleet.csv");
  request.html_path = Name(dir.Path() / "fleet.html");
  std::ostringstream table;
  std::ostringstream errors;
  // Needs both halves: the one input was used, and the CSV file and the page were written.
  EXPECT_EQ(RunSummarize(request, table, errors), kSummaryCompleteExitCode);
  EXPECT_NE(testing::ReadBytes(dir.Path() / "fleet.csv").find("\"PC-1\""), std::string::npos);
  EXPECT_NE(testing::ReadBytes(dir.Path() / "fleet.html").find("<td>PC-1</td>"), std::string::npos);
  EXPECT_EQ(errors.str(), "");

  // A folder that is not there: the other file is still written.
  request.csv_path = Name(dir.Path() / "no-such-folder" / "fleet.csv");
  // Removes the page of the first run, so finding it again below proves that the second run wrote
  // it after the CSV file had failed.
  std::filesystem::remove(dir.Path() / "fleet.html");
  // The input itself was fine, so this code comes from the failed write alone.
  EXPECT_EQ(RunSummarize(request, table, errors), kSummaryNotWrittenExitCode);
  // The stream is shared with the first run, which left it empty, so the whole text must be this
  // one message.
  EXPECT_EQ(errors.str(), "The CSV summary could not be written to " + *request.csv_path +
                              ": No such file or directory.\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "fleet.html"));

  // No result at all is not a complete summary either.
  request = SummaryRequest{};
  request.inputs = {Name(dir.Path() / "nothing-here")};
  // The fresh request names no output files, which leaves the missing input as the sole cause.
  EXPECT_EQ(RunSummarize(request, table, errors), kSummaryInputsNotUsedExitCode);
}

}  // namespace
}  // namespace orx
