/*
 * Builds the report's path from the program files folder and a cleaned computer name, and words
 * the result line for a report that could not be written.
 */
#include "report/report_path.h"

#include <string>

#include "base/wide_text.h"

namespace orx {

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
  // Reached by an unreadable name and by one such as "...", where the search finds no other
  // character and erase removes everything.
  if (name.empty()) {
    name = kUnnamedComputer;
  }
  // Added after the empty check, which it would otherwise defeat; "a/b" ends as "a_b.txt".
  name += u".txt";
  return *folder / std::filesystem::path(name);
}

std::u16string ReportNotWrittenText(const std::filesystem::path& path, std::string_view reason) {
  if (path.empty()) {
    return u"The report could not be written: the program's folder is unknown.";
  }
  std::u16string text = u"The report could not be written to ";
  text += path.u16string();
  if (!reason.empty()) {
    text += u": ";
    text += Utf8ToWide(reason);
  }
  text += u'.';
  return text;
}

}  // namespace orx
