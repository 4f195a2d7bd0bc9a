/*
 * Follows argument words through ParseCommandLine and on to what is made from the result: a
 * SummaryRequest for the summary, or an ImmediateAnswer when no run is needed. Error messages and
 * exit codes are compared exactly, so rewording a message means changing the tables here.
 * DurationSeconds and UsageText are also called directly. The tests share no state and can run in
 * any order.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace orx {
namespace {

// Taking a vector lets the tests write the words as a braced list. The views point at string
// literals, so they stay valid after the vector is gone.
ParsedCommandLine Parse(std::vector<std::string_view> arguments) {
  return ParseCommandLine(arguments);
}

TEST(CommandLine, NoOptionsIsTheProgramAsItAlwaysWas) {
  const ParsedCommandLine parsed = Parse({});
  EXPECT_FALSE(parsed.error);
  // The flags are joined with ||, so one that is wrongly on fails the test, but the message does
  // not say which.
  EXPECT_FALSE(parsed.options.show_help || parsed.options.show_version ||
               parsed.options.force_console || parsed.options.allow_unprivileged ||
               parsed.options.all_checks || parsed.options.all_packages ||
               parsed.options.keep_pauses);
  EXPECT_FALSE(parsed.options.json_path);
}

TEST(CommandLine, EveryOptionIsRead) {
  // "--json" takes the next word as its value; "--keep-pauses" after it shows that parsing goes on
  // behind that value.
  const ParsedCommandLine parsed = Parse({"--console", "--unprivileged", "--all-checks",
                                          "--all-packages", "--json", "out.json", "--keep-pauses"});
  ASSERT_FALSE(parsed.error);
  EXPECT_TRUE(parsed.options.force_console);
  EXPECT_TRUE(parsed.options.allow_unprivileged);
  EXPECT_TRUE(parsed.options.all_checks);
  EXPECT_TRUE(parsed.options.all_packages);
  EXPECT_TRUE(parsed.options.keep_pauses);
  EXPECT_EQ(parsed.options.json_path, "out.json");
  // The value may also be attached with "=". A lone "-" is kept as it is in json_path and not
  // taken for an option.
  EXPECT_EQ(Parse({"--json=-"}).options.json_path, "-");
  for (const std::string_view help : {"--help", "-h", "/?"}) {
    EXPECT_TRUE(Parse({help}).options.show_help) << help;
  }
  EXPECT_TRUE(Parse({"--version"}).options.show_version);
}

TEST(CommandLine, WhatCannotBeUnderstoodIsAnErrorNotAScan) {
  // A value that is missing, an empty word, or empty after "=" gives the same message. A bare word
  // is an error without --summarize, the summary's own options need --summarize, and scan options
  // clash with it whether they stand before or after.
  const struct {
    std::vector<std::string_view> arguments;
    const char* error;
  } cases[] = {
      {{"--scan"}, "unknown option '--scan'"},
      {{"scan"}, "unknown option 'scan'"},
      {{"--json"}, "option --json needs a file name (or - for standard output)"},
      {{"--json", ""}, "option --json needs a file name (or - for standard output)"},
      {{"--json="}, "option --json needs a file name (or - for standard output)"},
      {{"--console", "-x"}, "unknown option '-x'"},
      {{"--summarize"}, "option --summarize needs at least one JSON result file or folder"},
      {{"--summarize", "results", "--csv"}, "option --csv needs a file name"},
      {{"--summarize", "results", "--html="}, "option --html needs a file name"},
      {{"results", "--csv", "out.csv"}, "unknown option 'results'"},
      {{"--csv", "out.csv"}, "options --csv, --html, --expect and --max-age go with --summarize"},
      {{"--expect", "hosts.txt"},
       "options --csv, --html, --expect and --max-age go with --summarize"},
      {{"--summarize", "results", "--expect"}, "option --expect needs a file name"},
      {{"--summarize", "results", "--max-age", "36"},
       "option --max-age needs a duration such as 36h or 7d, not '36'"},
      {{"--summarize", "results", "--max-age=1w"},
       "option --max-age needs a duration such as 36h or 7d, not '1w'"},
      {{"--summarize", "results", "--no-download"},
       "option --summarize reads results and runs no scan; leave out the scan options"},
      {{"--summarize", "results", "--json", "x.json"},
       "option --summarize reads results and runs no scan; leave out the scan options"},
      {{"--all-checks", "--summarize", "results"},
       "option --summarize reads results and runs no scan; leave out the scan options"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    // A line that parses without an error fails here as well, since an empty optional never equals
    // a text.
    EXPECT_EQ(parsed.error, c.error);
  }
  EXPECT_EQ(kUsageErrorExitCode, 2);
}

TEST(CommandLine, DurationsAreWholeNumbersWithAUnit) {
  // The refused forms are zero, no digits, a sign, a fraction, a missing unit and too large a
  // number. The last would be about 8.64e15 seconds, which still fits std::int64_t, so the
  // expected limit lies below that of the type.
  const std::pair<std::string_view, std::optional<std::int64_t>> cases[] = {
      {"36h", 36 * 3600},    {"7d", 7 * 86400},
      {"90m", 5400},         {"45s", 45},
      {"0h", std::nullopt},  {"h", std::nullopt},
      {"-1d", std::nullopt}, {"1.5d", std::nullopt},
      {"36", std::nullopt},  {"99999999999d", std::nullopt}};
  for (const auto& [text, seconds] : cases) {
    // A refused duration is an empty optional and not 0, so it cannot be mistaken for an age
    // limit.
    EXPECT_EQ(DurationSeconds(text), seconds) << text;
  }
  const ParsedCommandLine parsed =
      Parse({"--summarize", "results", "--expect", "hosts.txt", "--max-age=36h"});
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(parsed.options.expect_path, "hosts.txt");
  EXPECT_EQ(parsed.options.max_age_seconds, 36 * 3600);
  // Counterpart to the error table: --no-download is accepted when no summary is asked for.
  EXPECT_TRUE(Parse({"--json", "-", "--no-download"}).options.no_download);
}

TEST(CommandLine, SummarizeReadsEveryWordThatIsNoOptionAsAnInput) {
  const ParsedCommandLine parsed =
      Parse({"--csv=fleet.csv", "--summarize", "results", "--html", "fleet.html", "more.json"});
  ASSERT_FALSE(parsed.error);
  EXPECT_TRUE(parsed.options.summarize);
  EXPECT_EQ(parsed.options.summary_inputs, (std::vector<std::string>{"results", "more.json"}));
  EXPECT_EQ(parsed.options.csv_path, "fleet.csv");
  EXPECT_EQ(parsed.options.html_path, "fleet.html");
  EXPECT_FALSE(parsed.options.json_path);
  // --summarize without an input is an error on its own, but a request for help takes precedence
  // over it.
  EXPECT_TRUE(Parse({"--summarize", "--help"}).options.show_help);
  EXPECT_FALSE(Parse({"--summarize", "--help"}).error);
}

TEST(CommandLine, TheSummaryIsHandedEveryValueOfItsLine) {
  // Mixes both ways of giving a value and puts an input between two options, so a value that slips
  // into the wrong field shows up in the request.
  const ParsedCommandLine parsed =
      Parse({"--summarize", "results", "--csv", "fleet.csv", "--html=fleet.html", "--expect",
             "hosts.txt", "more.json", "--max-age", "7d"});
  ASSERT_FALSE(parsed.error);
  // A new summary option has to be copied in SummaryRequestOf as well as parsed; these comparisons
  // are where a forgotten field shows. "7d" arrives as 604800 seconds.
  const SummaryRequest request = SummaryRequestOf(parsed.options);
  EXPECT_EQ(request.inputs, (std::vector<std::string>{"results", "more.json"}));
  EXPECT_EQ(request.csv_path, "fleet.csv");
  EXPECT_EQ(request.html_path, "fleet.html");
  EXPECT_EQ(request.expect_path, "hosts.txt");
  EXPECT_EQ(request.max_age_seconds, 7 * 86400);
}

TEST(CommandLine, HelpVersionAndErrorsAreAnsweredWithoutARun) {
  // An answer means that the program prints it and ends with its exit code; an empty optional
  // means that a run has to follow. The name passed in is the one used in the messages.
  const std::optional<ImmediateAnswer> error = AnswerWithoutRunning(Parse({"--bogus"}), "orx");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->exit_code, 2);
  EXPECT_EQ(error->err, "orx: unknown option '--bogus'\nTry 'orx --help' for more information.\n");
  // A usage error leaves standard output empty, so a script that reads it gets no error text mixed
  // in.
  EXPECT_EQ(error->out, "");
  const std::optional<ImmediateAnswer> version = AnswerWithoutRunning(Parse({"--version"}), "orx");
  ASSERT_TRUE(version);
  // Holds the exact version, so this line changes with every new version number.
  EXPECT_EQ(version->out, "orx-precheck 1.2.2.1\n");
  EXPECT_EQ(version->exit_code, 0);
  EXPECT_EQ(AnswerWithoutRunning(Parse({"/?"}), "orx")->out, UsageText("orx"));
  EXPECT_FALSE(AnswerWithoutRunning(Parse({"--console"}), "orx"));
  const std::vector<std::string> words{"sudo", "./orx-precheck", "--console"};
  EXPECT_EQ(JoinedCommand(words), "sudo ./orx-precheck --console");
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheExitCodes) {
  // Called without abilities, UsageText must list the options of both, --unprivileged and
  // --all-packages, as well as exit code 103.
  const std::string usage = UsageText("orx-precheck");
  for (const char* word : {"Usage: orx-precheck", "--console", "--unprivileged", "--json",
                           "--all-checks", "--all-packages", "--keep-pauses", "--help", "--version",
                           "103", "--summarize DIR-or-FILE...", "--csv FILE", "--html FILE"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

TEST(CommandLine, EachProgramListsOnlyWhatItCanDo) {
  struct Case {
    // In the cases below the first flag brings --unprivileged and exit code 103, the second
    // --all-packages.
    ProgramAbilities abilities;
    std::vector<std::string> listed;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases{
      // The Windows program: elevated by its manifest, no package database.
      {{false, false},
       {"--console", "--json", "--all-checks", "102 the report"},
       {"--unprivileged", "--all-packages", "103"}},
      {{true, false}, {"--unprivileged", "103 no administrator rights."}, {"--all-packages"}},
      {{false, true}, {"--all-packages", "written.\n"}, {"--unprivileged", "103"}},
  };
  for (const Case& c : cases) {
    const std::string usage = UsageText("orx", c.abilities);
    for (const std::string& word : c.listed) {
      EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    // The absent words matter as much as the listed ones: help must not offer an option that this
    // program cannot carry out.
    for (const std::string& word : c.absent) {
      EXPECT_EQ(usage.find(word), std::string::npos) << word;
    }
  }
  // The abilities must also reach the usage text by way of --help, not only in a direct call.
  EXPECT_EQ(AnswerWithoutRunning(Parse({"--help"}), "orx", {false, false})->out,
            UsageText("orx", {false, false}));
}

}  // namespace
}  // namespace orx
