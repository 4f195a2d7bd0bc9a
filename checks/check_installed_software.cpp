// Another maker's encryption product, the client itself, or a listed program blocks the
// installation; programs on the warning list only add a warning.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/own_client.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

bool NamesAnEncryptionProduct(std::u16string_view name) {
  return OccursIn(u"Encryption", name) || OccursIn(u"encryption", name) ||
         OccursIn(u"ENCRYPTION", name);
}

}  // namespace

orx::ResultCode PrecheckEngine::CheckInstalledSoftware() {
  const std::vector<SoftwareEntry>& software = Inventory.InstalledSoftware;
  orx::ResultCode code = result::kSoftwarePass;
  std::u16string matched_name;
  bool matched = false;

  ReportFile << kEndLine << kEndLine << u"\r\nInstalled Software Details..." << kEndLine;
  ReportFile << u"\t" << "Number of Software Installed    :\t" << Inventory.InstalledSoftwareCount
             << kEndLine;
  // Platforms that list a chosen part of what is installed say which part.
  const std::u16string list_description = services_.software.ListDescription();
  if (!list_description.empty()) {
    ReportFile << u"\t" << "Software listed                 :\t" << list_description << kEndLine;
  }
  ReportFile << kEndLine;
  const auto write_entry = [this](const SoftwareEntry& entry) {
    if (!entry.DisplayName.empty()) {
      ReportFile << u"\t" << entry.DisplayName << kEndLine;
    }
    if (!entry.DisplayVersion.empty()) {
      ReportFile << u"\t" << "Version     :\t" << entry.DisplayVersion << kEndLine;
    }
    if (!entry.Publisher.empty()) {
      ReportFile << u"\t" << "Publisher   :\t" << entry.Publisher << kEndLine;
    }
    ReportFile << kEndLine;
  };
  for (const SoftwareEntry& entry : software) {
    if (entry.Listed) {
      write_entry(entry);
    }

    const std::u16string& name = entry.DisplayName;
    if (NamesAnEncryptionProduct(name)) {
      code = OccursIn(kOwnClientName, name) ? result::kClientAlreadyInstalled
                                            : result::kThirdPartyEncryption;
    } else if (!Config.ThirdPartyException.empty() && !name.empty() &&
               OccursIn(name, Config.ThirdPartyException)) {
      code = result::kThirdPartyEncryption;
    } else {
      if (!Config.ThirdPartyWarning.empty() && !name.empty() &&
          OccursIn(name, Config.ThirdPartyWarning)) {
        Warnings += Text(text::kThirdPartyWarning) + name + u"\n";
      }
      continue;
    }
    if (!entry.Listed) {
      // Not in the list, but it decides the check: the report names it.
      write_entry(entry);
    }
    matched = true;
    matched_name = name;
    if (ReportFile.IsOpen()) {
      FailureDetail = u"Software Check Test Fail with Software:   " + matched_name;
    }
    break;
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kSoftwareDetails) + UIntToText(Inventory.InstalledSoftwareCount));
  for (const SoftwareEntry& entry : software) {
    const bool decides = matched && entry.DisplayName.rfind(matched_name, 0) == 0;
    if (!entry.Listed && !decides) {
      continue;
    }
    if (StopWasRequested()) {
      return Stopped();
    }
    SetDetails(u"\n\n\n\n\t\t" + entry.DisplayName + u"\n\n\t\tVersion\t\t:\t" +
               entry.DisplayVersion + u"\n\n\t\t Publisher\t:\t" + entry.Publisher);
    if (decides) {
      SetResult(Text(text::kSoftwareFail) + matched_name);
      ResultCode = code;
      return code;
    }
    Pause(50);
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
