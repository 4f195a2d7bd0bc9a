#include "app/result_writer.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/json_result.h"
#include "base/system_error_text.h"
#include "base/wide_text.h"
#include "report/failure_message.h"

namespace orx {

void ResultWriter::RunEnded(const PrecheckEngine& engine, int exit_code) {
  // One line per failing check, with the object and the rule, whether all checks ran or
  // the first failure ended the scan.
  for (const CheckFailure& failure : engine.Failures) {
    terminal_ << "failed: " << WideToUtf8(failure.check) << " check, code " << failure.code
              << (failure.kind == FailureKind::kNotDetermined ? ", could not be determined" : "")
              << ": " << WideToUtf8(failure.reason) << ". "
              << WideToUtf8(FailureMessage(strings_, failure.code)) << '\n';
  }
  terminal_ << std::flush;
  if (!options_.json_path) {
    return;
  }
  const std::string document =
      ScanResultJson(engine, strings_, {std::string(VersionNumber()), CurrentUtcTime(), exit_code});
  if (*options_.json_path == "-") {
    document_out_ << document << std::flush;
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
    const std::string reason = SystemErrorText(error);
    errors_ << "The JSON result could not be written to " << *options_.json_path
            << (reason.empty() ? "" : ": " + reason) << ".\n"
            << std::flush;
    written_ = false;
  }
}

std::string CurrentUtcTime() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  std::array<char, 32> text{};
  const int length = std::snprintf(
      text.data(), text.size(), "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
      static_cast<long>(time.seconds().count()));
  return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace orx
