// How a check's findings reach the report and the screen. Each value is named once, as
// a field with its label; the report writes it as a padded label line ("\tBuild
// :\t19045") with numbers in the user's locale, the screen as a tabbed line with plain
// digits. The record checks (OS, System, BIOS, CPU, keyboard) share one presenter that
// writes the section, the failure detail, the status lines and the code from the outcome.
#ifndef ORX_CHECKS_CHECK_PRESENTER_H
#define ORX_CHECKS_CHECK_PRESENTER_H

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "checks/check_outcome.h"
#include "report/numbered_texts.h"
#include "report/report_stream.h"

namespace orx {

class PrecheckEngine;

// Text, or a number that the report writes as the locale does and the screen as digits.
using FieldValue = std::variant<std::u16string, std::int64_t>;

struct Field {
  std::u16string_view label;
  // The report pads the label with blanks to this width.
  std::size_t report_width;
  // What stands between the label and ":" on screen (tabs, once a blank as well).
  std::u16string_view screen_gap;
  FieldValue value;
};

// One "\t<label padded>:\t<value>" line per field.
void WriteFields(ReportStream& report, std::span<const Field> fields);
// `lead`, then "\n\t\t <label><gap>:\t<value>" per field.
[[nodiscard]] std::u16string ScreenFields(std::u16string_view lead, std::span<const Field> fields);

// The fixed words of one record check.
struct RecordCheckWords {
  std::u16string_view title;  // the report's section title
  int line_ends_after_title;
  std::string_view report_pass;     // the report's verdict line on a pass
  std::string_view report_fail;     // on a failure, followed by the code
  std::u16string_view detail_fail;  // the failure detail, followed by the code
  NumberedText heading;
  NumberedText pass_line;
  std::u16string_view screen_lead;
  ResultCode pass_code;
};

// Writes the report section (when the report is open, and then the failure detail of a
// failure), empties the status lines, answers a stop with 66, shows the heading, the
// fields and, on a pass, the pass line; stores the outcome and its code.
ResultCode PresentRecordCheck(PrecheckEngine& engine, const RecordCheckWords& words,
                              std::span<const Field> report_fields,
                              std::span<const Field> screen_fields, CheckOutcome outcome);

}  // namespace orx

#endif  // ORX_CHECKS_CHECK_PRESENTER_H
