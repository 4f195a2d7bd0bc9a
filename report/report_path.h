// Where the report of this computer lives: beside the program, named after the computer.
#ifndef ORX_REPORT_REPORT_PATH_H
#define ORX_REPORT_REPORT_PATH_H

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/kernel_services.h"

namespace orx {

// The folder that holds the running program, or nothing when it cannot be told.
[[nodiscard]] std::optional<std::filesystem::path> ExecutableFolder(const KernelServices& kernel);

// The folder of the program's own files: the installed program's files folder, else the
// program's folder.
[[nodiscard]] std::optional<std::filesystem::path> ProgramFilesFolder(const KernelServices& kernel);

// Stands in for a computer name that cannot be read, or that is only dots.
inline constexpr std::u16string_view kUnnamedComputer = u"unnamed-computer";

// <program files folder>/<computer name>.txt, nothing deleted. Path separators inside a
// name are replaced so that the report always stays in that folder, and leading dots
// are dropped so that it is never hidden; an unreadable name gives kUnnamedComputer.
[[nodiscard]] std::optional<std::filesystem::path> ComputeReportPath(const KernelServices& kernel);

}  // namespace orx

#endif  // ORX_REPORT_REPORT_PATH_H
