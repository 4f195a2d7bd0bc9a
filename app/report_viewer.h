// View Report: shows this computer's report in the desktop's viewer for plain text.
#ifndef ORX_APP_REPORT_VIEWER_H
#define ORX_APP_REPORT_VIEWER_H

#include <filesystem>
#include <string>

#include "platform/kernel_services.h"
#include "platform/string_table.h"
#include "platform/text_viewer.h"
#include "platform/window_layer.h"

namespace orx {

// Works without an engine, at any time: the report's place is computed afresh, exactly
// as a scan computes it. A missing report, and a viewer that cannot show it, are said in
// a message box, the second with the report's path so that the user can open it by hand.
// May wait while the viewer starts (see TextViewer), so the dialog calls it off the
// window's thread; the messages go through the window's thread.
void ViewReport(const KernelServices& kernel, const StringTable& strings, MainWindow& window,
                TextViewer& viewer);

// The message when no viewer could show the report at `report`.
[[nodiscard]] std::u16string ReportNotShownText(const std::filesystem::path& report);

}  // namespace orx

#endif  // ORX_APP_REPORT_VIEWER_H
