// Where the report of this computer lives: beside the program, named after the computer.
#ifndef ORX_REPORT_REPORT_PATH_H
#define ORX_REPORT_REPORT_PATH_H

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/kernel_services.h"

namespace orx {

// Stands in for a computer name that cannot be read, or that is only dots.
inline constexpr std::u16string_view kUnnamedComputer = u"unnamed-computer";

// <program files folder>/<computer name>.txt, nothing deleted. Path separators inside a
// name are replaced so that the report always stays in that folder, and leading dots
// are dropped so that it is never hidden; an unreadable name gives kUnnamedComputer.
[[nodiscard]] std::optional<std::filesystem::path> ComputeReportPath(const KernelServices& kernel);

// The result line's text when a scan's report could not be created or written, with the
// system's `reason` when there is one.
[[nodiscard]] std::u16string ReportNotWrittenText(const std::filesystem::path& path,
                                                  std::string_view reason = {});

}  // namespace orx

#endif  // ORX_REPORT_REPORT_PATH_H
