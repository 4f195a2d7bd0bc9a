// Another maker's encryption product, the client itself, or a listed program blocks the
// installation; programs on the warning list only add a warning.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/own_client.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

constexpr int kPauseAfterEachEntryMilliseconds = 50;

bool NamesAnEncryptionProduct(std::u16string_view name) {
  return OccursIn(u"Encryption", name) || OccursIn(u"encryption", name) ||
         OccursIn(u"ENCRYPTION", name);
}

bool OnList(const std::u16string& name, const std::u16string& list) {
  return !list.empty() && !name.empty() && OccursIn(name, list);
}

void WriteEntry(ReportStream& report, const SoftwareEntry& entry) {
  if (!entry.DisplayName.empty()) {
    report << u"\t" << entry.DisplayName << kEndLine;
  }
  if (!entry.DisplayVersion.empty()) {
    report << u"\t" << "Version     :\t" << entry.DisplayVersion << kEndLine;
  }
  if (!entry.Publisher.empty()) {
    report << u"\t" << "Publisher   :\t" << entry.Publisher << kEndLine;
  }
  report << kEndLine;
}

// The listed entries up to the deciding one, which is written even when the platform
// does not list it, so that the report names what decided.
void WriteSoftwareSection(ReportStream& report, const SystemInventory& inventory,
                          const SoftwareVerdict& verdict) {
  report << kEndLine << kEndLine << u"\r\nInstalled Software Details..." << kEndLine;
  report << u"\t" << "Number of Software Installed    :\t" << inventory.InstalledSoftwareCount
         << kEndLine << kEndLine;
  const std::vector<SoftwareEntry>& software = inventory.InstalledSoftware;
  const std::size_t examined = verdict.deciding ? *verdict.deciding + 1 : software.size();
  for (std::size_t i = 0; i < examined; ++i) {
    if (software[i].Listed || i == verdict.deciding) {
      WriteEntry(report, software[i]);
    }
  }
}

}  // namespace

SoftwareVerdict JudgeInstalledSoftware(const std::vector<SoftwareEntry>& software,
                                       const PrecheckConfig& config) {
  SoftwareVerdict verdict;
  for (std::size_t i = 0; i < software.size(); ++i) {
    const std::u16string& name = software[i].DisplayName;
    if (NamesAnEncryptionProduct(name)) {
      const bool own = OccursIn(kOwnClientName, name);
      verdict.code = own ? result::kClientAlreadyInstalled : result::kThirdPartyEncryption;
      verdict.reason =
          Joined({u"program ", Quoted(name),
                  own ? u" is the product's own client" : u" names an encryption product"});
    } else if (OnList(name, config.ThirdPartyException)) {
      verdict.code = result::kThirdPartyEncryption;
      verdict.reason =
          Joined({u"program ", Quoted(name), u" on the exception list (3rdPartyException)"});
    } else {
      if (OnList(name, config.ThirdPartyWarning)) {
        verdict.warned.push_back(i);
      }
      continue;
    }
    verdict.deciding = i;
    break;
  }
  return verdict;
}

orx::ResultCode PrecheckEngine::CheckInstalledSoftware() {
  const std::vector<SoftwareEntry>& software = Inventory.InstalledSoftware;
  const SoftwareVerdict verdict = JudgeInstalledSoftware(software, Config);
  for (const std::size_t warned : verdict.warned) {
    Warnings += Text(text::kThirdPartyWarning) + software[warned].DisplayName + u"\n";
  }
  WriteSoftwareSection(ReportFile, Inventory, verdict);
  const std::u16string matched_name =
      verdict.deciding ? software[*verdict.deciding].DisplayName : std::u16string();
  if (verdict.deciding && ReportFile.IsOpen()) {
    FailureDetail = u"Software Check Test Fail with Software:   " + matched_name;
  }
  Outcome = verdict;

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  // Where the platform lists a chosen part of what is installed, the count says of what;
  // the report keeps its list to programs only.
  const std::u16string listed = services_.software.ListDescription();
  SetHeading(Text(text::kSoftwareDetails) + UIntToText(Inventory.InstalledSoftwareCount) +
             (listed.empty() ? u"" : u" (" + listed + u")"));
  for (const SoftwareEntry& entry : software) {
    // Every entry whose name begins with the deciding name counts as the deciding one.
    const bool decides = verdict.deciding && entry.DisplayName.rfind(matched_name, 0) == 0;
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
      ResultCode = verdict.code;
      return verdict.code;
    }
    Pause(kPauseAfterEachEntryMilliseconds);
  }
  ResultCode = verdict.code;
  return verdict.code;
}

}  // namespace orx
