// After a terminal run: every failing check on the terminal with why it failed, and the
// JSON document where the command line asked for it. Shared by every program.
#ifndef ORX_APP_RESULT_WRITER_H
#define ORX_APP_RESULT_WRITER_H

#include <ostream>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/prerequisite_check_app.h"
#include "base/utc_time_text.h"
#include "platform/string_table.h"

namespace orx {

class ResultWriter final : public RunObserver {
 public:
  // `terminal` takes the list of failures; `document_out` the JSON document for "-".
  ResultWriter(const CommandLine& options, const StringTable& strings, std::ostream& terminal,
               std::ostream& document_out, std::ostream& errors)
      : options_(options),
        strings_(strings),
        terminal_(terminal),
        document_out_(document_out),
        errors_(errors) {}

  void RunEnded(const PrecheckEngine& engine, int exit_code) override;
  // False when the JSON file could not be written (the reason is on the error stream).
  [[nodiscard]] bool Written() const { return written_; }

 private:
  // The reason on the error stream; the run then ends with 102.
  void ReportNotWritten(std::string_view where, int error);

  const CommandLine& options_;
  const StringTable& strings_;
  std::ostream& terminal_;
  std::ostream& document_out_;
  std::ostream& errors_;
  bool written_ = true;
};

}  // namespace orx

#endif  // ORX_APP_RESULT_WRITER_H
