/*
 * Shows how a scan would understand a requirements file, without scanning. RunConfigCheck lets
 * Locate settle the path, reads the bytes once and uses them both for the listed requirements and
 * for the findings. What was learned goes to `out`, the reason a file is unusable to `err`, and
 * the return value is the program's exit status.
 */
#include "app/config_check_command.h"

#include <string>
#include <vector>

#include "base/wide_text.h"
#include "checks/requirements_review.h"
#include "config/config_acquisition.h"
#include "config/config_problem_text.h"
#include "config/profile_reader.h"
#include "config/requirements_file_check.h"

namespace orx {
namespace {

// Where a scan would read the file, with what was wrong when it cannot.
AcquiredConfigFile Locate(const KernelServices& kernel,
                          const std::optional<std::filesystem::path>& file) {
  AcquiredConfigFile located;
  if (file) {
    located.path = *file;
  } else if (const std::optional<std::filesystem::path> folder = ProgramFilesFolder(kernel)) {
    located.path = *folder / std::filesystem::path(kConfigFileName);
  } else {
    return located;
  }
  // With the error code exists() does not throw; a path that cannot be examined gives false and so
  // counts as missing.
  std::error_code error;
  if (!std::filesystem::exists(located.path, error)) {
    located.problem = ConfigFileProblem::kMissing;
    return located;
  }
  located.problem = ConfigFileProblem::kNone;
  located.code = result::kSuccess;
  return located;
}

}  // namespace

int RunConfigCheck(const KernelServices& kernel, const std::optional<std::filesystem::path>& file,
                   std::ostream& out, std::ostream& err) {
  AcquiredConfigFile located = Locate(kernel, file);
  std::optional<std::string> bytes;
  if (located.problem == ConfigFileProblem::kNone) {
    // That the file exists does not mean it can be read, so the state set by Locate may still turn
    // into kUnreadable here.
    bytes = ReadProfileFile(located.path);
    if (!bytes) {
      located.problem = ConfigFileProblem::kUnreadable;
      located.reason = WhyFileCannotBeRead(located.path);
    }
  }
  if (!bytes) {
    err << ConfigUnavailableLine(located) << '\n' << std::flush;
    return kConfigCheckNoFile;
  }

  const std::string path = WideToUtf8(located.path.u16string());
  const RequirementsReading reading = ReadRequirements(*bytes);
  out << "Requirements as a scan reads them from " << path << ":\n";
  for (const RequirementMeaning& requirement : DescribeRequirements(reading.config)) {
    out << "  [" << requirement.section << "] " << requirement.key << "=" << requirement.value
        << "\n      " << requirement.meaning << '\n';
  }
  const std::vector<ConfigFinding> findings = ReviewRequirements(reading);
  out << '\n';
  for (const ConfigFinding& finding : findings) {
    out << FindingLine(path, finding) << '\n';
  }
  // Tested after the listing, so the reader still sees what a scan would make of such a file. It
  // outranks the findings: the status is 101 even when some were printed.
  if (!OpensRequirementsSection(*bytes)) {
    // Flushed before the error is written, so that the two streams keep their order on a shared
    // terminal.
    out << std::flush;
    located.problem = ConfigFileProblem::kNoRequirementSection;
    err << ConfigUnavailableLine(located) << '\n' << std::flush;
    return kConfigCheckNoFile;
  }
  if (findings.empty()) {
    out << "No findings: every line is read as written.\n" << std::flush;
    return kConfigCheckClean;
  }
  out << findings.size() << (findings.size() == 1 ? " finding" : " findings")
      << ": the scan reads the file as listed above.\n"
      << std::flush;
  return kConfigCheckFindings;
}

}  // namespace orx
