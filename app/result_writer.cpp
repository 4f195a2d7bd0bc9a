#include "app/result_writer.h"

#include <cerrno>
#include <fstream>

#include "app/json_result.h"
#include "app/result_message.h"
#include "base/system_error_text.h"
#include "base/wide_text.h"

namespace orx {

void ResultWriter::RunEnded(const PrecheckEngine& engine, int exit_code) {
  // One line per failing check, with the object and the rule, whether all checks ran or
  // the first failure ended the scan.
  for (const CheckFailure& failure : engine.Report.Failures) {
    terminal_ << "failed: " << WideToUtf8(failure.check) << " check, code " << failure.code
              << (failure.kind == FailureKind::kNotDetermined ? ", could not be determined" : "")
              << ": " << WideToUtf8(failure.reason) << ". "
              << WideToUtf8(ResultMessage(strings_, failure.code, engine.Config)) << '\n';
  }
  terminal_ << std::flush;
  if (!options_.json_path) {
    return;
  }
  const std::string document =
      ScanResultJson(engine, strings_, {std::string(VersionNumber()), CurrentUtcTime(), exit_code});
  if (*options_.json_path == "-") {
    // Standard output can be full, closed or a pipe whose reader has gone: the document
    // is then lost, and the run says so as it does for a file.
    errno = 0;
    document_out_ << document << std::flush;
    const int error = errno;
    if (!document_out_) {
      ReportNotWritten("standard output", error);
    }
    return;
  }
  errno = 0;
  std::ofstream file(*options_.json_path, std::ios::binary | std::ios::trunc);
  int error = errno;
  bool ok = file.is_open();
  if (ok) {
    errno = 0;
    file << document;
    file.flush();
    error = errno;
    ok = static_cast<bool>(file);
  }
  if (ok) {
    errno = 0;
    file.close();
    error = errno;
    ok = !file.fail();
  }
  if (!ok) {
    ReportNotWritten(*options_.json_path, error);
  }
}

void ResultWriter::ReportNotWritten(std::string_view where, int error) {
  const std::string reason = SystemErrorText(error);
  errors_ << "The JSON result could not be written to " << where
          << (reason.empty() ? "" : ": " + reason) << ".\n"
          << std::flush;
  written_ = false;
}

}  // namespace orx
