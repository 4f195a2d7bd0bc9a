/*
 * Opens the report in the text viewer, or explains in an error box why it can't be shown. The path
 * is computed first, then the file is tested for existence and for content, and only then is the
 * viewer launched.
 */
#include "app/report_viewer.h"

#include <system_error>

#include "report/report_path.h"
#include "report/text_rule.h"

namespace orx {
namespace {

constexpr std::u16string_view kReportEmptyText =
    u"The report is empty: the last scan was stopped before it wrote anything.";

void ShowError(MainWindow& window, const StringTable& strings, std::u16string_view text) {
  // The lambda captures by reference, and `text` may view a temporary string of the caller, so it
  // has to finish before ShowError returns.
  window.RunOnUiThread([&] {
    window.ShowMessage(text, ResolveText(strings, text::kAppCaption), MessageIcon::kError);
  });
}

}  // namespace

std::u16string ReportNotShownText(const std::filesystem::path& report) {
  return u"The report could not be opened: no program to show text files could be started "
         u"on this system.\n\nOpen it with a text editor:\n" +
         report.u16string();
}

void ViewReport(const KernelServices& kernel, const StringTable& strings, MainWindow& window,
                TextViewer& viewer) {
  const std::optional<std::filesystem::path> report = ComputeReportPath(kernel);
  if (!report) {
    return;
  }
  std::error_code error;
  // The error_code overload doesn't throw: a missing file, a directory and a failed query all end
  // in the same message.
  if (!std::filesystem::is_regular_file(*report, error)) {
    ShowError(window, strings, ResolveText(strings, text::kReportUnavailable));
    return;
  }
  // An empty page in the viewer would leave the user guessing.
  if (std::filesystem::file_size(*report, error) == 0 && !error) {
    // A size that can't be read doesn't count as empty; the viewer is still tried.
    ShowError(window, strings, kReportEmptyText);
    return;
  }
  if (!viewer.Launch(*report)) {
    ShowError(window, strings, ReportNotShownText(*report));
  }
}

}  // namespace orx
