// Another maker's encryption product, the client itself, or a listed program blocks the
// installation; programs on the warning list only add a warning.
#include <array>

#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/own_client.h"
#include "checks/scan_checks.h"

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

// The lines below an entry's name, each label named once for the report and the screen.
struct EntryLine {
  std::u16string_view label;
  std::u16string_view screen_lead;  // what stands before the label on screen
  std::u16string_view screen_gap;   // between the label and ":" on screen
  std::u16string SoftwareEntry::*value;
};

constexpr std::size_t kEntryLabelWidth = 12;

constexpr std::array<EntryLine, 2> kEntryLines{{
    {u"Version", u"\n\n\t\t", u"\t\t", &SoftwareEntry::DisplayVersion},
    {u"Publisher", u"\n\n\t\t ", u"\t", &SoftwareEntry::Publisher},
}};

constexpr ListCheckWords kSoftwareWords{u"\r\nInstalled Software Details...",
                                        "Number of Software Installed    :\t", 2,
                                        text::kSoftwareDetails, true};

// The report leaves out what the entry does not say.
void WriteEntry(ReportStream& report, const SoftwareEntry& entry) {
  if (!entry.DisplayName.empty()) {
    report << u"\t" << entry.DisplayName << kEndLine;
  }
  for (const EntryLine& line : kEntryLines) {
    const std::u16string& value = entry.*line.value;
    if (!value.empty()) {
      std::u16string label(line.label);
      label.resize(kEntryLabelWidth, u' ');
      report << u"\t" << label << u":\t" << value << kEndLine;
    }
  }
  report << kEndLine;
}

// The screen shows every line, empty or not.
std::u16string ScreenEntry(const SoftwareEntry& entry) {
  std::u16string text = u"\n\n\n\n\t\t" + entry.DisplayName;
  for (const EntryLine& line : kEntryLines) {
    text += Joined({line.screen_lead, line.label, line.screen_gap, u":\t", entry.*line.value});
  }
  return text;
}

// The listed entries up to the deciding one, which is written even when the platform
// does not list it, so that the report names what decided.
void WriteSoftware(ReportStream& report, const std::vector<SoftwareEntry>& software,
                   const SoftwareVerdict& verdict) {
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

ResultCode CheckInstalledSoftware(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const std::vector<SoftwareEntry>& software = inputs.inventory.InstalledSoftware;
  const SoftwareVerdict verdict = JudgeInstalledSoftware(software, inputs.config);
  for (const std::size_t warned : verdict.warned) {
    presenter.Report().Warnings +=
        presenter.Text(text::kThirdPartyWarning) + software[warned].DisplayName + u"\n";
  }
  const std::u16string matched_name =
      verdict.deciding ? software[*verdict.deciding].DisplayName : std::u16string();
  // Where the platform lists a chosen part of what is installed, the count says of what;
  // the report keeps its list to programs only.
  const std::u16string& listed = inputs.software_list_description;
  ListCheckFindings findings;
  findings.count = inputs.inventory.InstalledSoftwareCount;
  if (!listed.empty()) {
    findings.heading_suffix = u" (" + listed + u")";
  }
  findings.write_items = [&software, &verdict](ReportStream& report) {
    WriteSoftware(report, software, verdict);
  };
  findings.outcome = verdict;
  if (verdict.deciding) {
    findings.report_failure_detail = u"Software Check Test Fail with Software:   " + matched_name;
  }
  for (const SoftwareEntry& entry : software) {
    // Every entry whose name begins with the deciding name counts as the deciding one.
    const bool decides = verdict.deciding && entry.DisplayName.rfind(matched_name, 0) == 0;
    if (!entry.Listed && !decides) {
      continue;
    }
    ListScreenStep step;
    step.details = ScreenEntry(entry);
    if (decides) {
      step.result = presenter.Text(text::kSoftwareFail) + matched_name;
      step.decides = true;
      findings.screen.push_back(std::move(step));
      break;
    }
    step.pause_milliseconds = kPauseAfterEachEntryMilliseconds;
    findings.screen.push_back(std::move(step));
  }
  return PresentListCheck(presenter, kSoftwareWords, std::move(findings));
}

}  // namespace orx
