/*
 * Turns a check's outcome and fields into a report section, screen updates and a result code. Both
 * presenters write the report first, store the outcome, clear the status lines and only then look
 * at the stop request, so a stopped scan still keeps its finding. They share the ScanReport and
 * ScanScreen reached through CheckPresenter. Record checks show one set of fields, while list
 * checks walk through prepared steps until one decides.
 */
#include "checks/check_presenter.h"

#include "base/decimal_text.h"
#include "report/text_rule.h"

namespace orx {
namespace {

// FieldValue has two alternatives, so a value that is not a number must be text. A third
// alternative would make the std::get below throw.
std::u16string ScreenText(const FieldValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return Int64ToText(*number);
  }
  return std::get<std::u16string>(value);
}

}  // namespace

std::u16string CheckPresenter::Text(const NumberedText& text) const {
  return ResolveText(strings_, text);
}

void CheckPresenter::Pause(int milliseconds) const {
  pauser_.Pause(std::chrono::milliseconds(milliseconds));
}

void WriteFields(ReportStream& report, std::span<const Field> fields) {
  for (const Field& field : fields) {
    std::u16string label = Joined({u"\t", field.label});
    // The guard keeps the unsigned subtraction from wrapping when a label is longer than its
    // column. "Build" with width 18 gets 13 blanks; a label of 18 or more gets none.
    if (field.label.size() < field.report_width) {
      label.append(field.report_width - field.label.size(), u' ');
    }
    report << label << u":\t";
    std::visit([&report](const auto& value) { report << value; }, field.value);
    report << kEndLine;
  }
}

std::u16string ScreenFields(std::u16string_view lead, std::span<const Field> fields) {
  std::u16string text(lead);
  for (const Field& field : fields) {
    text += u"\n\t\t ";
    text += field.label;
    text += field.screen_gap;
    text += u":\t";
    text += ScreenText(field.value);
  }
  return text;
}

ResultCode PresentRecordCheck(const CheckPresenter& presenter, const RecordCheckWords& words,
                              std::span<const Field> report_fields,
                              std::span<const Field> screen_fields, CheckOutcome outcome) {
  // The code is copied out first because the outcome is moved into the report before the code is
  // returned.
  const ResultCode code = outcome.code;
  const bool passed = code == words.pass_code;
  ReportStream& report = presenter.Report().File;
  if (report.IsOpen()) {
    report << kEndLine << kEndLine << words.title;
    for (int i = 0; i < words.line_ends_after_title; ++i) {
      report << kEndLine;
    }
    WriteFields(report, report_fields);
    report << u"\r\n\n";
    if (passed) {
      report << words.report_pass;
    } else {
      // The failure detail is set only inside the open-report branch, unlike the outcome, which is
      // stored either way.
      report << words.report_fail << code;
      presenter.Report().FailureDetail = Joined({words.detail_fail, IntToText(code)});
    }
    report << kEndLine;
  }
  presenter.Report().Outcome = std::move(outcome);

  presenter.Screen().ClearStatusLines();
  if (presenter.StopWasRequested()) {
    return result::kStopped;
  }
  presenter.Screen().SetHeading(presenter.Text(words.heading));
  presenter.Screen().SetDetails(ScreenFields(words.screen_lead, screen_fields));
  if (passed) {
    presenter.Screen().SetResult(presenter.Text(words.pass_line));
  }
  return code;
}

ResultCode PresentListCheck(const CheckPresenter& presenter, const ListCheckWords& words,
                            ListCheckFindings findings) {
  ReportStream& report = presenter.Report().File;
  report << kEndLine << kEndLine << words.title << kEndLine;
  report << u"\t" << words.count_label << findings.count;
  for (int i = 0; i < words.line_ends_after_count; ++i) {
    report << kEndLine;
  }
  // The items callback runs only when the report is open, so a check must not rely on it for work
  // that the screen or the result needs.
  if (report.IsOpen()) {
    findings.write_items(report);
    if (!findings.report_failure_detail.empty()) {
      presenter.Report().FailureDetail = std::move(findings.report_failure_detail);
    }
  }
  const ResultCode code = findings.outcome.code;
  presenter.Report().Outcome = std::move(findings.outcome);

  presenter.Screen().ClearStatusLines();
  if (presenter.StopWasRequested()) {
    return result::kStopped;
  }
  presenter.Screen().SetHeading(presenter.Text(words.heading) + UIntToText(findings.count) +
                                findings.heading_suffix);
  // Steps only drive the display. The returned code comes from findings.outcome, so the caller
  // must keep the deciding step and the outcome in agreement.
  for (const ListScreenStep& step : findings.screen) {
    if (words.stop_before_each_item && presenter.StopWasRequested()) {
      return result::kStopped;
    }
    if (step.details) {
      presenter.Screen().SetDetails(*step.details);
    }
    if (step.result) {
      presenter.Screen().SetResult(*step.result);
    }
    if (!step.failure_detail.empty()) {
      presenter.Report().FailureDetail = step.failure_detail;
    }
    // Leaving here skips the deciding step's own pause and every step after it.
    if (step.decides) {
      break;
    }
    if (step.pause_milliseconds > 0) {
      presenter.Pause(step.pause_milliseconds);
    }
  }
  return code;
}

}  // namespace orx
