// The report one scan writes, and what the scan keeps beside it of the checks that did
// not pass: the failure detail and the warnings the window and the JSON result show, the
// latest check's outcome and, with every check running, each failure.
#ifndef ORX_CHECKS_SCAN_REPORT_H
#define ORX_CHECKS_SCAN_REPORT_H

#include <filesystem>
#include <string>
#include <vector>

#include "base/result_codes.h"
#include "checks/check_outcome.h"
#include "report/report_stream.h"

namespace orx {

// One check that did not pass: its name, its code, why (the object and the rule) and
// whether the requirement was seen to be missed or could not be judged.
struct CheckFailure {
  std::u16string check;
  orx::ResultCode code = result::kSuccess;
  std::u16string reason;
  FailureKind kind = FailureKind::kNotMet;
};

struct ScanReport {
  // True when the report was created and every write to it so far reached the file.
  [[nodiscard]] bool Written() const { return Opened && !File.WriteFailed(); }

  std::filesystem::path Path;
  ReportStream File;
  bool Opened = false;
  // The screen's words for the failure that decided, and the warnings of every check.
  std::u16string FailureDetail;
  std::u16string Warnings;
  // The latest check's outcome; a failing check's reason goes into Failures.
  CheckOutcome Outcome;
  std::vector<CheckFailure> Failures;
};

}  // namespace orx

#endif  // ORX_CHECKS_SCAN_REPORT_H
