#include "app/report_viewer.h"

#include <system_error>

#include "report/report_path.h"
#include "report/text_rule.h"

namespace orx {

void ViewReport(const KernelServices& kernel, const StringTable& strings, MainWindow& window,
                TextViewer& viewer) {
  const std::optional<std::filesystem::path> report = ComputeReportPath(kernel);
  if (!report) {
    return;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(*report, error)) {
    window.ShowMessage(ResolveText(strings, text::kReportUnavailable),
                       ResolveText(strings, text::kAppCaption), MessageIcon::kError);
    return;
  }
  viewer.Launch(*report);
}

}  // namespace orx
