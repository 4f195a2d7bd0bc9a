// The program's command line, read the same way by every program that runs the dialog.
// Without options the program behaves as it always has: the window when there is a
// display, else one scan on the terminal.
#ifndef ORX_APP_COMMAND_LINE_H
#define ORX_APP_COMMAND_LINE_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "summary/summary_request.h"

namespace orx {

struct CommandLine {
  bool show_help = false;
  bool show_version = false;
  // The terminal front end even when a display is there.
  bool force_console = false;
  // Scan without administrator rights; what cannot be read then fails or is named.
  bool allow_unprivileged = false;
  // Where the machine-readable result goes; "-" is standard output.
  std::optional<std::string> json_path;
  // Every check runs even after one has failed.
  bool all_checks = false;
  // Every package of the database instead of the software installed on purpose.
  bool all_packages = false;
  // Check a requirements file instead of scanning: the named one, or the program's own.
  bool check_config = false;
  std::optional<std::string> check_config_file;
  // The on-screen pauses even in a run that writes a JSON result.
  bool keep_pauses = false;
  // The local OrxConfig.ini as it is, without asking the server for a newer copy: for a
  // fleet whose requirements file was pushed to every PC.
  bool no_download = false;
  // Sums up the JSON results in these files and folders instead of scanning.
  bool summarize = false;
  std::vector<std::string> summary_inputs;
  // Where the summary goes besides the terminal.
  std::optional<std::string> csv_path;
  std::optional<std::string> html_path;
  // The hosts the summary expects a result of, one a line; those without are counted.
  std::optional<std::string> expect_path;
  // Results older than this many seconds count as stale; the text as it was typed.
  std::optional<std::int64_t> max_age_seconds;
  std::optional<std::string> max_age_text;
};

// Exit status of a command line that cannot be understood, as Linux tools use it.
inline constexpr int kUsageErrorExitCode = 2;

struct ParsedCommandLine {
  CommandLine options;
  // Set when the line cannot be understood: what is wrong, for standard error.
  std::optional<std::string> error;
};

// A duration as an administrator writes it: a whole number with the unit s, m, h or d
// ("36h", "7d"); nothing for anything else.
[[nodiscard]] std::optional<std::int64_t> DurationSeconds(std::string_view text);

// `arguments` excludes the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// What a --summarize line asks the fleet summary for.
[[nodiscard]] SummaryRequest SummaryRequestOf(const CommandLine& options);

// What the program answers before anything else when the line asks for help or the
// version, or cannot be understood: text for standard output or standard error, and
// the exit status. Nothing when the line asks for a run.
struct ImmediateAnswer {
  std::string out;
  std::string err;
  int exit_code = 0;
};

// What the running program offers beyond what every program has; its usage lists only
// that. The defaults are the Linux program's.
struct ProgramAbilities {
  // It can find itself without administrator rights: --unprivileged, exit code 103.
  bool checks_rights = true;
  // Its package database tells packages installed on purpose from the rest: --all-packages.
  bool selects_packages = true;
};

std::optional<ImmediateAnswer> AnswerWithoutRunning(const ParsedCommandLine& parsed,
                                                    std::string_view program_name,
                                                    const ProgramAbilities& abilities = {});

// The words joined by blanks: the command as it was typed, for advice on screen.
std::string JoinedCommand(std::span<const std::string> words);

// The usage text for --help, naming the program as it was started.
std::string UsageText(std::string_view program_name, const ProgramAbilities& abilities = {});
// One line: the program's name and version.
std::string VersionText();
// The version alone ("1.2.2.1").
std::string_view VersionNumber();

}  // namespace orx

#endif  // ORX_APP_COMMAND_LINE_H
