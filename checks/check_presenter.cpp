#include "checks/check_presenter.h"

#include "base/decimal_text.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

std::u16string ScreenText(const FieldValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return Int64ToText(*number);
  }
  return std::get<std::u16string>(value);
}

}  // namespace

void WriteFields(ReportStream& report, std::span<const Field> fields) {
  for (const Field& field : fields) {
    std::u16string label = Joined({u"\t", field.label});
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

ResultCode PresentRecordCheck(PrecheckEngine& engine, const RecordCheckWords& words,
                              std::span<const Field> report_fields,
                              std::span<const Field> screen_fields, CheckOutcome outcome) {
  const ResultCode code = outcome.code;
  const bool passed = code == words.pass_code;
  ReportStream& report = engine.Report.File;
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
      report << words.report_fail << code;
      engine.Report.FailureDetail = Joined({words.detail_fail, IntToText(code)});
    }
    report << kEndLine;
  }
  engine.Report.Outcome = std::move(outcome);

  engine.Screen.ClearStatusLines();
  if (engine.StopWasRequested()) {
    return engine.Stopped();
  }
  engine.Screen.SetHeading(engine.Text(words.heading));
  engine.Screen.SetDetails(ScreenFields(words.screen_lead, screen_fields));
  if (passed) {
    engine.Screen.SetResult(engine.Text(words.pass_line));
  }
  engine.ResultCode = code;
  return code;
}

ResultCode PresentListCheck(PrecheckEngine& engine, const ListCheckWords& words,
                            ListCheckFindings findings) {
  ReportStream& report = engine.Report.File;
  report << kEndLine << kEndLine << words.title << kEndLine;
  report << u"\t" << words.count_label << findings.count;
  for (int i = 0; i < words.line_ends_after_count; ++i) {
    report << kEndLine;
  }
  if (report.IsOpen()) {
    findings.write_items(report);
    if (!findings.report_failure_detail.empty()) {
      engine.Report.FailureDetail = std::move(findings.report_failure_detail);
    }
  }
  const ResultCode code = findings.outcome.code;
  engine.Report.Outcome = std::move(findings.outcome);

  engine.Screen.ClearStatusLines();
  if (engine.StopWasRequested()) {
    return engine.Stopped();
  }
  engine.Screen.SetHeading(engine.Text(words.heading) + UIntToText(findings.count) +
                    findings.heading_suffix);
  for (const ListScreenStep& step : findings.screen) {
    if (words.stop_before_each_item && engine.StopWasRequested()) {
      return engine.Stopped();
    }
    if (step.details) {
      engine.Screen.SetDetails(*step.details);
    }
    if (step.result) {
      engine.Screen.SetResult(*step.result);
    }
    if (!step.failure_detail.empty()) {
      engine.Report.FailureDetail = step.failure_detail;
    }
    if (step.decides) {
      break;
    }
    if (step.pause_milliseconds > 0) {
      engine.Pause(step.pause_milliseconds);
    }
  }
  engine.ResultCode = code;
  return code;
}

}  // namespace orx
