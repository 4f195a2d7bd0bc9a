// What both programs do around a run the same way: the status lines go to standard
// output, or to standard error when the JSON document takes standard output; once the
// scan has ended (in the window or on the terminal) its failures and the JSON result are
// written; a terminal run whose JSON result could not be written ends with 102.
#ifndef ORX_APP_TERMINAL_RUN_H
#define ORX_APP_TERMINAL_RUN_H

#include <ostream>

#include "app/command_line.h"
#include "app/result_writer.h"
#include "platform/front_end.h"
#include "platform/string_table.h"

namespace orx {

// The same code as a report the terminal could not write.
inline constexpr int kResultNotWrittenExitCode = 102;

class TerminalRun {
 public:
  TerminalRun(const CommandLine& options, const StringTable& strings, std::ostream& out,
              std::ostream& err)
      : status_(options.json_path == "-" ? err : out),
        results_(options, strings, status_, out, err) {}

  [[nodiscard]] std::ostream& StatusStream() const { return status_; }
  // For the application, told when a scan's run has ended.
  RunObserver& Results() { return results_; }
  // Runs the application on the terminal's front end; the process's exit code.
  int Run(Application& app, FrontEnd& terminal) {
    const int exit_code = app.Run(terminal);
    return results_.Written() ? exit_code : kResultNotWrittenExitCode;
  }

 private:
  std::ostream& status_;
  ResultWriter results_;
};

}  // namespace orx

#endif  // ORX_APP_TERMINAL_RUN_H
