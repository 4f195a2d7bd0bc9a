// BIOS maker and serial number against the exception lists, and the boot-loader warning.
#include <array>

#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/check_presenter.h"
#include "checks/scan_checks.h"

namespace orx {
namespace {

// Turns the machine's BIOS record into one result code and shows the record in the report and on
// the screen. JudgeBios decides from the record and the configured lists alone. CheckBios calls it
// first, adds the boot-loader warning if one is due, then hands the fields and the verdict to
// PresentRecordCheck.
constexpr RecordCheckWords kBiosWords{u"\r\nBIOS Details...",
                                      2,
                                      "BIOS Test PASS...       ",
                                      "BIOS Test FAIL With Error Code: ",
                                      u"BIOS Test FAIL With Error Code: ",
                                      text::kBiosDetails,
                                      text::kBiosPass,
                                      u"\n\n",
                                      result::kBiosPass};

}  // namespace

// The verdict starts as a pass, and an empty field or an empty list leaves it so.
BiosVerdict JudgeBios(const BiosInfo& bios, const PrecheckConfig& config) {
  BiosVerdict verdict;
  // The maker's name is looked for inside the list text, not the reverse. A match ends the
  // judgement: the serial number is then not examined and no warning is set.
  if (!bios.Manufacturer.empty() && !config.BiosVendorException.empty() &&
      OccursIn(bios.Manufacturer, config.BiosVendorException)) {
    verdict.code = result::kBiosVendorListed;
    verdict.reason = Joined(
        {u"BIOS manufacturer ", Quoted(bios.Manufacturer), u" on the vendor exception list"});
  } else if (!bios.SerialNumber.empty()) {
    if (!config.BiosSerialException.empty() &&
        OccursIn(bios.SerialNumber, config.BiosSerialException)) {
      verdict.code = result::kBiosSerialListed;
      verdict.reason = Joined(
          {u"BIOS serial number ", Quoted(bios.SerialNumber), u" on the serial exception list"});
    } else {
      // Reached only when no exception list matched, so the warning goes with a passing code.
      verdict.boot_loader_warning = !config.UEFIBOOTLoaderWarning.empty() &&
                                    OccursIn(bios.SerialNumber, config.UEFIBOOTLoaderWarning);
    }
  }
  return verdict;
}

ResultCode CheckBios(const CheckInputs& inputs, const CheckPresenter& presenter) {
  const BiosInfo& bios = inputs.inventory.Bios;
  const BiosVerdict verdict = JudgeBios(bios, inputs.config);
  if (verdict.boot_loader_warning) {
    presenter.Report().Warnings +=
        presenter.Text(text::kUefiBootLoaderWarning) + bios.SerialNumber + u"\n";
  }
  const std::array<Field, 5> fields{{
      {u"BiosVendor", 18, u"\t\t\t", bios.Manufacturer},
      {u"BiosVersion", 18, u"\t\t\t", bios.Version},
      {u"BiosSerial", 18, u"\t\t\t", bios.SerialNumber},
      {u"BiosReleaseDate", 18, u"\t\t", bios.ReleaseDate},
      {u"BIOSTYPE", 14, u"\t\t\t", bios.IsUefi ? u"UEFI BIOS" : u"LEGACY BIOS"},
  }};
  // The same array serves the report and the screen, as both use one order here.
  return PresentRecordCheck(presenter, kBiosWords, fields, fields, verdict);
}

}  // namespace orx
