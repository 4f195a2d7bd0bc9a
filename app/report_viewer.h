// View Report: shows this computer's report in the desktop's viewer for plain text.
#ifndef ORX_APP_REPORT_VIEWER_H
#define ORX_APP_REPORT_VIEWER_H

#include "platform/kernel_services.h"
#include "platform/string_table.h"
#include "platform/text_viewer.h"
#include "platform/window_layer.h"

namespace orx {

// Works without an engine, at any time: the report's place is computed afresh, exactly
// as a scan computes it. A missing report is said in a message box; whether the viewer
// could be started is not shown, as a viewer that fails has usually said so itself.
void ViewReport(const KernelServices& kernel, const StringTable& strings, MainWindow& window,
                TextViewer& viewer);

}  // namespace orx

#endif  // ORX_APP_REPORT_VIEWER_H
