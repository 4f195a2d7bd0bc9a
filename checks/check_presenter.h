// How a check's findings reach the report and the screen. Each value is named once, as
// a field with its label; the report writes it as a padded label line ("\tBuild
// :\t19045") with numbers in the user's locale, the screen as a tabbed line with plain
// digits. The record checks (OS, System, BIOS, CPU, keyboard) share one presenter that
// writes the section, the failure detail, the status lines and the code from the outcome;
// the list checks (volumes, hard disks, RAM, hotfixes, installed software) share another,
// which writes a counted section and walks the screen through the items.
#ifndef ORX_CHECKS_CHECK_PRESENTER_H
#define ORX_CHECKS_CHECK_PRESENTER_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checks/check_outcome.h"
#include "checks/scan_report.h"
#include "checks/scan_screen.h"
#include "platform/pauser.h"
#include "platform/string_table.h"
#include "report/numbered_texts.h"
#include "report/report_stream.h"

namespace orx {

// Where a check writes and what it answers to: the scan's report and screen, the
// program's words, and the scan's stop request and pauses. It keeps nothing of its own,
// so the scan makes one for its checks and a test one for a single check.
class CheckPresenter {
 public:
  CheckPresenter(ScanReport& report, const ScanScreen& screen, const StringTable& strings,
                 const std::atomic<bool>& stop_requested, Pauser& pauser)
      : report_(report),
        screen_(screen),
        strings_(strings),
        stop_requested_(stop_requested),
        pauser_(pauser) {}

  [[nodiscard]] ScanReport& Report() const { return report_; }
  [[nodiscard]] const ScanScreen& Screen() const { return screen_; }
  [[nodiscard]] std::u16string Text(const NumberedText& text) const;
  [[nodiscard]] bool StopWasRequested() const { return stop_requested_.load(); }
  void Pause(int milliseconds) const;

 private:
  ScanReport& report_;
  const ScanScreen& screen_;
  const StringTable& strings_;
  const std::atomic<bool>& stop_requested_;
  Pauser& pauser_;
};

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
// fields and, on a pass, the pass line; stores the outcome and returns its code.
ResultCode PresentRecordCheck(const CheckPresenter& presenter, const RecordCheckWords& words,
                              std::span<const Field> report_fields,
                              std::span<const Field> screen_fields, CheckOutcome outcome);

// The fixed words of one list check.
struct ListCheckWords {
  std::u16string_view title;     // the report's section title
  std::string_view count_label;  // the report's count line, up to the count
  int line_ends_after_count;
  NumberedText heading;  // the screen's heading, followed by the count
  // A stop is answered before every item as well as before the heading.
  bool stop_before_each_item;
};

// One step of a list check on the screen: the details and the result line it shows, in
// that order, then its pause. The deciding step ends the walk.
struct ListScreenStep {
  std::optional<std::u16string> details;
  std::optional<std::u16string> result;
  // Stored as the failure detail when the step is shown, whether or not there is a report.
  std::u16string failure_detail;
  int pause_milliseconds = 0;
  bool decides = false;
};

// What one run of a list check found and how it shows.
struct ListCheckFindings {
  std::uint32_t count = 0;
  std::u16string heading_suffix;
  // The items and the verdict lines below the count line.
  std::function<void(ReportStream&)> write_items;
  // Stored as the failure detail when the report is open and this is not empty.
  std::u16string report_failure_detail;
  std::vector<ListScreenStep> screen;
  CheckOutcome outcome;
};

// Writes the report section (title, count, items) and the report's failure detail,
// stores the outcome, empties the status lines, answers a stop with 66, shows the
// heading with the count and walks the screen steps; returns the outcome's code.
ResultCode PresentListCheck(const CheckPresenter& presenter, const ListCheckWords& words,
                            ListCheckFindings findings);

}  // namespace orx

#endif  // ORX_CHECKS_CHECK_PRESENTER_H
