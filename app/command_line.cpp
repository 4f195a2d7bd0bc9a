/*
 * Turns the words of a command line into a CommandLine and writes the texts the program can answer
 * with before any run. ParseCommandLine walks the words once, left to right: plain switches first,
 * then the summary options, then the rest. A word it cannot place ends the walk with an error.
 * Rules that span several options wait until the walk is over, since options may come in any
 * order. AnswerWithoutRunning then takes the parsed line and returns an error, help or version
 * answer, or nothing when a run is wanted.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>

#include "base/decimal_text.h"

namespace orx {
namespace {

// A switch without a value: the word and the member it turns on. ParseCommandLine goes through the
// table, so a new switch needs a row here and a field in CommandLine, but no new branch.
struct Flag {
  std::string_view name;
  bool CommandLine::*field;
};

// The count must match the rows. A larger one would add a row with an empty name and a null member
// pointer, and an empty argument would match it.
constexpr std::array<Flag, 9> kFlags{{
    {"--help", &CommandLine::show_help},
    {"-h", &CommandLine::show_help},
    // Windows users type this out of habit; it must not start a scan.
    {"/?", &CommandLine::show_help},
    {"--version", &CommandLine::show_version},
    {"--console", &CommandLine::force_console},
    {"--unprivileged", &CommandLine::allow_unprivileged},
    {"--all-checks", &CommandLine::all_checks},
    {"--keep-pauses", &CommandLine::keep_pauses},
    {"--no-download", &CommandLine::no_download},
}};

// These names also serve to cut off the value: the "=" form skips the name's length plus one.
// "--json" has 6 characters, so the value of "--json=a.json" starts at index 7.
constexpr std::string_view kJsonOption = "--json";
constexpr std::string_view kAllPackagesOption = "--all-packages";
constexpr std::string_view kCheckConfigOption = "--check-config";

// The options that name a file of the summary: "--csv FILE" or "--csv=FILE".
struct SummaryFileOption {
  std::string_view name;
  // Optional, so that an option that was never given stays distinct from one that was;
  // SummaryLineError relies on this.
  std::optional<std::string> CommandLine::*field;
};
constexpr std::array<SummaryFileOption, 4> kSummaryFileOptions{{
    {"--csv", &CommandLine::csv_path},
    {"--html", &CommandLine::html_path},
    {"--expect", &CommandLine::expect_path},
    // Kept as typed until the line is read; DurationSeconds reads it.
    {"--max-age", &CommandLine::max_age_text},
}};

// Takes the file name of `option` at `arguments[i]`; false when it has none.
bool TakeSummaryFile(std::span<const std::string_view> arguments, std::size_t& i,
                     const SummaryFileOption& option, CommandLine& options) {
  const std::string_view argument = arguments[i];
  std::string_view value;
  // The separate form moves `i` on to the value, so the caller's loop does not read the file name
  // again as an argument of its own.
  if (argument == option.name) {
    if (i + 1 >= arguments.size()) {
      return false;
    }
    value = arguments[++i];
  } else {
    // The caller has matched the name and the "=" behind it, so the cut is always in range:
    // "--csv=out.csv" gives "out.csv", and "--csv=" gives an empty value, which the return below
    // reports as missing.
    value = argument.substr(option.name.size() + 1);
  }
  options.*option.field = std::string(value);
  return !value.empty();
}

// What a summary cannot be combined with, or is missing; nothing when the line is sound.
std::optional<std::string> SummaryLineError(const CommandLine& options,
                                            std::span<const std::string_view> others) {
  // Bare words are only inputs of a summary. Without --summarize the first of them is reported as
  // an unknown option, before any stray summary option is mentioned.
  if (!options.summarize) {
    if (!others.empty()) {
      return "unknown option '" + std::string(others.front()) + "'";
    }
    if (options.csv_path || options.html_path || options.expect_path || options.max_age_text) {
      return "options --csv, --html, --expect and --max-age go with --summarize";
    }
    return std::nullopt;
  }
  if (others.empty()) {
    return "option --summarize needs at least one JSON result file or folder";
  }
  // check_config_file needs no test of its own, because the parser sets it only together with
  // check_config.
  if (options.json_path || options.force_console || options.allow_unprivileged ||
      options.all_checks || options.all_packages || options.check_config || options.keep_pauses ||
      options.no_download) {
    return "option --summarize reads results and runs no scan; leave out the scan options";
  }
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  ParsedCommandLine parsed;
  CommandLine& options = parsed.options;
  // Words that are not options: the files and folders a summary reads.
  std::vector<std::string_view> others;
  // Counted by index because options with a separate value move `i` past that value.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    bool known = false;
    // Has to come before the test for bare words below: "/?" does not start with a dash and would
    // otherwise be collected as a summary input.
    for (const Flag& flag : kFlags) {
      if (argument == flag.name) {
        options.*flag.field = true;
        known = true;
      }
    }
    if (known) {
      continue;
    }
    // The "=" is looked up only when the word starts with the name without being equal to it, so
    // it is longer and the index is valid. "--csvx" matches neither form and ends as an unknown
    // option.
    const auto summary_file = std::find_if(
        kSummaryFileOptions.begin(), kSummaryFileOptions.end(), [argument](const auto& option) {
          return argument == option.name ||
                 (argument.starts_with(option.name) && argument[option.name.size()] == '=');
        });
    if (summary_file != kSummaryFileOptions.end()) {
      if (!TakeSummaryFile(arguments, i, *summary_file, options)) {
        parsed.error = "option " + std::string(summary_file->name) + " needs a file name";
        return parsed;
      }
    } else if (argument == "--summarize") {
      options.summarize = true;
    } else if (!argument.starts_with('-') && !argument.empty()) {
      // Only collected here, as --summarize may still follow: "a.json --summarize" is as good as
      // the other order. An empty word or a lone "-" does not get here and is reported as unknown.
      others.push_back(argument);
    } else if (argument == kAllPackagesOption) {
      options.all_packages = true;
    } else if (argument == kCheckConfigOption) {
      options.check_config = true;
      // The file is optional: a next word that is no option names it.
      if (i + 1 < arguments.size() && !arguments[i + 1].empty() &&
          !arguments[i + 1].starts_with("-")) {
        options.check_config_file = std::string(arguments[++i]);
      }
    } else if (argument.starts_with("--check-config=")) {
      options.check_config = true;
      // An empty value after "=" is no error here, unlike with --json: it means the same as
      // --check-config without a file.
      const std::string_view file = argument.substr(kCheckConfigOption.size() + 1);
      if (!file.empty()) {
        options.check_config_file = std::string(file);
      }
    } else if (argument == kJsonOption) {
      // The next word is taken even when it starts with a dash, because "-" itself is a valid
      // value.
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        parsed.error = "option --json needs a file name (or - for standard output)";
        return parsed;
      }
      options.json_path = std::string(arguments[++i]);
    } else if (argument.starts_with("--json=")) {
      const std::string_view value = argument.substr(kJsonOption.size() + 1);
      if (value.empty()) {
        parsed.error = "option --json needs a file name (or - for standard output)";
        return parsed;
      }
      options.json_path = std::string(value);
    } else {
      parsed.error = "unknown option '" + std::string(argument) + "'";
      return parsed;
    }
  }
  // Help and version skip the rules between options, so "--help results" still shows the help. An
  // unknown option met during the walk has already returned its error.
  if (!options.show_help && !options.show_version) {
    parsed.error = SummaryLineError(options, others);
    // Reached only when the line is otherwise sound, which means --summarize was given; a wrong
    // combination is reported before a wrong duration.
    if (!parsed.error && options.max_age_text) {
      options.max_age_seconds = DurationSeconds(*options.max_age_text);
      if (!options.max_age_seconds) {
        parsed.error = "option --max-age needs a duration such as 36h or 7d, not '" +
                       *options.max_age_text + "'";
      }
    }
  }
  // Copies the words, which until now were views into the caller's arguments.
  options.summary_inputs.assign(others.begin(), others.end());
  return parsed;
}

SummaryRequest SummaryRequestOf(const CommandLine& options) {
  // Filled by position, so the order must follow SummaryRequest. The three paths share one type,
  // and swapping two of them would still compile.
  return {options.summary_inputs, options.csv_path, options.html_path, options.expect_path,
          options.max_age_seconds};
}

std::optional<std::int64_t> DurationSeconds(std::string_view text) {
  struct Unit {
    char letter;
    std::int64_t seconds;
  };
  constexpr std::array<Unit, 4> kUnits{{{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}}};
  // A digit and a unit take at least two characters; this also keeps back() below from being
  // called on an empty text.
  if (text.size() < 2) {
    return std::nullopt;
  }
  // The last character alone decides the unit, and case counts: "7D" finds none, nor does a bare
  // "36", whose last character is a digit.
  const auto unit = std::find_if(kUnits.begin(), kUnits.end(), [&](const Unit& candidate) {
    return candidate.letter == text.back();
  });
  const std::optional<std::uint64_t> count = WholeUnsignedDecimal(text.substr(0, text.size() - 1));
  // Ten years is more than any result is kept; beyond it the number is a typing error.
  constexpr std::uint64_t kLongest = std::uint64_t{10} * 366 * 86400;
  // The unit is tested first, since the division reads it. Dividing the limit instead of
  // multiplying the count keeps a huge number from overflowing. The limit is 316224000 seconds, so
  // "3660d" is the longest in days and "3661d" gives nothing. Zero is refused as well.
  if (unit == kUnits.end() || !count || *count == 0 ||
      *count > kLongest / static_cast<std::uint64_t>(unit->seconds)) {
    return std::nullopt;
  }
  // The count is within the limit here, so neither the cast nor the product can overflow: "36h"
  // gives 129600 and "7d" gives 604800.
  return static_cast<std::int64_t>(*count) * unit->seconds;
}

std::optional<ImmediateAnswer> AnswerWithoutRunning(const ParsedCommandLine& parsed,
                                                    std::string_view program_name,
                                                    const ProgramAbilities& abilities) {
  // The error comes first because the options may be half read when it is set. After it, help wins
  // over version when both were asked for.
  if (parsed.error) {
    ImmediateAnswer answer;
    answer.err = std::string(program_name) + ": " + *parsed.error + "\nTry '" +
                 std::string(program_name) + " --help' for more information.\n";
    answer.exit_code = kUsageErrorExitCode;
    return answer;
  }
  if (parsed.options.show_help) {
    return ImmediateAnswer{UsageText(program_name, abilities), {}, 0};
  }
  if (parsed.options.show_version) {
    return ImmediateAnswer{VersionText(), {}, 0};
  }
  return std::nullopt;
}

std::string JoinedCommand(std::span<const std::string> words) {
  std::string command;
  for (const std::string& word : words) {
    // Words are not quoted, so one that contains a blank looks like two in the result.
    command += (command.empty() ? "" : " ") + word;
  }
  return command;
}

// Builds the text in pieces so that the options a program lacks can be left out. The abilities
// change only this text: ParseCommandLine does not know them and accepts --unprivileged and
// --all-packages either way.
std::string UsageText(std::string_view program_name, const ProgramAbilities& abilities) {
  std::string usage = "Usage: ";
  usage += program_name;
  usage +=
      " [OPTION]...\n"
      "Checks whether this PC meets the requirements of the ORX 1.2.2.1 Client and writes\n"
      "the report <computer name>.txt.\n"
      "\n"
      "Without options the program opens its window when a display is available and\n"
      "otherwise runs one scan on the terminal.\n"
      "\n"
      "  --console         run one scan on the terminal even when a display is available\n";
  if (abilities.checks_rights) {
    usage +=
        "  --unprivileged    scan without administrator rights; disks that cannot be read\n"
        "                    then fail the hard disk check\n";
  }
  usage +=
      "  --json FILE       write the result as JSON to FILE (- for standard output);\n"
      "                    runs on the terminal\n"
      "  --all-checks      run every check even after one has failed\n";
  if (abilities.selects_packages) {
    usage +=
        "  --all-packages    list every installed package, not only those installed on purpose\n";
  }
  usage +=
      "  --check-config [FILE]  show the requirements as a scan reads them from FILE (or\n"
      "                    the program's own OrxConfig.ini) and what it would ignore;\n"
      "                    exit 0 clean, 1 with findings, 101 without a file\n"
      "  --keep-pauses     keep the on-screen pauses in a run with --json, which skips them\n"
      "  --no-download     use the local OrxConfig.ini as it is, without downloading the\n"
      "                    current one (for PCs to which the file was pushed)\n"
      "  --summarize DIR-or-FILE...\n"
      "                    scan nothing; sum up the JSON results in these files and folders\n"
      "                    (a folder's *.json files) as a table on the terminal\n"
      "  --csv FILE        with --summarize: also one CSV row per host to FILE\n"
      "  --html FILE       with --summarize: also a web page with charts and a host table\n"
      "  --expect FILE     with --summarize: the hosts expected, one a line; those without\n"
      "                    a result count as \"no result\"\n"
      "  --max-age DURATION  with --summarize: results older than this (36h, 7d) count as\n"
      "                    \"stale\"\n"
      "  -h, --help        show this help and exit\n"
      "      --version     show the version and exit\n"
      "\n"
      "Exit status: 0 all checks passed; 1 to 68 the failing check's result code (66 when\n"
      "stopped); 2 usage error; 100 operating system too old; 101 no requirements file;\n"
      "102 the report could not be written";
  // Finishes the sentence the text above leaves open after code 102, so that text must end without
  // a full stop.
  usage += abilities.checks_rights ? "; 103 no administrator rights.\n" : ".\n";
  usage +=
      "With --summarize: 0 every input was a result and every host is accounted for; 1 some\n"
      "input was not (named in the table), none was found, or a host has no result or a\n"
      "stale one; 2 usage error; 102 the CSV or HTML file could not be written.\n";
  return usage;
}

// The usage text has the same digits in its own literal, which a change here does not reach.
std::string_view VersionNumber() { return "1.2.2.1"; }

std::string VersionText() { return "orx-precheck " + std::string(VersionNumber()) + "\n"; }

}  // namespace orx
