#include "report/report_path.h"

#include <string>

namespace orx {

std::optional<std::filesystem::path> ExecutableFolder(const KernelServices& kernel) {
  const std::optional<std::filesystem::path> executable = kernel.ExecutablePath();
  if (!executable || executable->empty() || !executable->has_parent_path()) {
    return std::nullopt;
  }
  const std::filesystem::path folder = executable->parent_path();
  if (folder.empty() || folder == *executable) {
    return std::nullopt;
  }
  return folder;
}

std::optional<std::filesystem::path> ProgramFilesFolder(const KernelServices& kernel) {
  if (std::optional<std::filesystem::path> installed = kernel.InstalledFilesFolder()) {
    return installed;
  }
  return ExecutableFolder(kernel);
}

std::optional<std::filesystem::path> ComputeReportPath(const KernelServices& kernel) {
  std::optional<std::filesystem::path> folder = ProgramFilesFolder(kernel);
  if (!folder) {
    return std::nullopt;
  }
  std::u16string name = kernel.ComputerName().value_or(std::u16string());
  for (char16_t& c : name) {
    if (c == u'/' || c == u'\\' || c == u'\0') {
      c = u'_';
    }
  }
  // A report is never a hidden file that the user would not find beside the program.
  name.erase(0, name.find_first_not_of(u'.'));
  if (name.empty()) {
    name = kUnnamedComputer;
  }
  name += u".txt";
  return *folder / std::filesystem::path(name);
}

}  // namespace orx
