// BIOS maker and serial number against the exception lists, and the boot-loader warning.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/check_decisions.h"
#include "checks/precheck_engine.h"

namespace orx {
namespace {

std::u16string_view BiosType(const BiosInfo& bios) {
  return bios.IsUefi ? u"UEFI BIOS" : u"LEGACY BIOS";
}

void WriteBiosSection(ReportStream& report, const BiosInfo& bios, orx::ResultCode code) {
  report << kEndLine << kEndLine << u"\r\nBIOS Details..." << kEndLine << kEndLine;
  report << u"\t" << "BiosVendor        :\t" << bios.Manufacturer << kEndLine;
  report << u"\t" << "BiosVersion       :\t" << bios.Version << kEndLine;
  report << u"\t" << "BiosSerial        :\t" << bios.SerialNumber << kEndLine;
  report << u"\t" << "BiosReleaseDate   :\t" << bios.ReleaseDate << kEndLine;
  report << u"\t" << "BIOSTYPE      :\t" << BiosType(bios) << kEndLine;
  if (code == result::kBiosPass) {
    report << u"\r\n\n" << "BIOS Test PASS...       " << kEndLine;
  } else {
    report << u"\r\n\n" << "BIOS Test FAIL With Error Code: " << code << kEndLine;
  }
}

std::u16string BiosDetails(const BiosInfo& bios) {
  return u"\n\n\n\t\t BiosVendor\t\t\t:\t" + bios.Manufacturer + u"\n\t\t BiosVersion\t\t\t:\t" +
         bios.Version + u"\n\t\t BiosSerial\t\t\t:\t" + bios.SerialNumber +
         u"\n\t\t BiosReleaseDate\t\t:\t" + bios.ReleaseDate + u"\n\t\t BIOSTYPE\t\t\t:\t" +
         std::u16string(BiosType(bios));
}

}  // namespace

BiosVerdict JudgeBios(const BiosInfo& bios, const PrecheckConfig& config) {
  BiosVerdict verdict;
  if (!bios.Manufacturer.empty() && !config.BiosVendorException.empty() &&
      OccursIn(bios.Manufacturer, config.BiosVendorException)) {
    verdict.code = result::kBiosVendorListed;
  } else if (!bios.SerialNumber.empty()) {
    if (!config.BiosSerialException.empty() &&
        OccursIn(bios.SerialNumber, config.BiosSerialException)) {
      verdict.code = result::kBiosSerialListed;
    } else {
      verdict.boot_loader_warning = !config.UEFIBOOTLoaderWarning.empty() &&
                                    OccursIn(bios.SerialNumber, config.UEFIBOOTLoaderWarning);
    }
  }
  return verdict;
}

orx::ResultCode PrecheckEngine::CheckBios() {
  const BiosInfo& bios = Inventory.Bios;
  const BiosVerdict verdict = JudgeBios(bios, Config);
  if (verdict.boot_loader_warning) {
    Warnings += Text(text::kUefiBootLoaderWarning) + bios.SerialNumber + u"\n";
  }
  if (ReportFile.IsOpen()) {
    WriteBiosSection(ReportFile, bios, verdict.code);
    if (verdict.code != result::kBiosPass) {
      FailureDetail = u"BIOS Test FAIL With Error Code: " + IntToText(verdict.code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kBiosDetails));
  SetDetails(BiosDetails(bios));
  if (verdict.code == result::kBiosPass) {
    SetResult(Text(text::kBiosPass));
  }
  ResultCode = verdict.code;
  return verdict.code;
}

}  // namespace orx
