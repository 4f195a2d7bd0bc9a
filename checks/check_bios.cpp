// BIOS maker and serial number against the exception lists, and the boot-loader warning.
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "checks/precheck_engine.h"

namespace orx {

orx::ResultCode PrecheckEngine::CheckBios() {
  const BiosInfo& bios = Inventory.Bios;
  orx::ResultCode code = result::kBiosPass;
  if (!bios.Manufacturer.empty() && !Config.BiosVendorException.empty() &&
      OccursIn(bios.Manufacturer, Config.BiosVendorException)) {
    code = result::kBiosVendorListed;
  } else if (!bios.SerialNumber.empty()) {
    if (!Config.BiosSerialException.empty() &&
        OccursIn(bios.SerialNumber, Config.BiosSerialException)) {
      code = result::kBiosSerialListed;
    } else if (!Config.UEFIBOOTLoaderWarning.empty() &&
               OccursIn(bios.SerialNumber, Config.UEFIBOOTLoaderWarning)) {
      Warnings += Text(text::kUefiBootLoaderWarning) + bios.SerialNumber + u"\n";
    }
  }
  const std::u16string_view bios_type = bios.IsUefi ? u"UEFI BIOS" : u"LEGACY BIOS";

  if (ReportFile.IsOpen()) {
    ReportFile << kEndLine << kEndLine << u"\r\nBIOS Details..." << kEndLine << kEndLine;
    ReportFile << u"\t" << "BiosVendor        :\t" << bios.Manufacturer << kEndLine;
    ReportFile << u"\t" << "BiosVersion       :\t" << bios.Version << kEndLine;
    ReportFile << u"\t" << "BiosSerial        :\t" << bios.SerialNumber << kEndLine;
    ReportFile << u"\t" << "BiosReleaseDate   :\t" << bios.ReleaseDate << kEndLine;
    ReportFile << u"\t" << "BIOSTYPE      :\t" << bios_type << kEndLine;
    if (code == result::kBiosPass) {
      ReportFile << u"\r\n\n" << "BIOS Test PASS...       " << kEndLine;
    } else {
      ReportFile << u"\r\n\n" << "BIOS Test FAIL With Error Code: " << code << kEndLine;
      FailureDetail = u"BIOS Test FAIL With Error Code: " + IntToText(code);
    }
  }

  ClearStatusLines();
  if (StopWasRequested()) {
    return Stopped();
  }
  SetHeading(Text(text::kBiosDetails));
  SetDetails(u"\n\n\n\t\t BiosVendor\t\t\t:\t" + bios.Manufacturer +
             u"\n\t\t BiosVersion\t\t\t:\t" + bios.Version + u"\n\t\t BiosSerial\t\t\t:\t" +
             bios.SerialNumber + u"\n\t\t BiosReleaseDate\t\t:\t" + bios.ReleaseDate +
             u"\n\t\t BIOSTYPE\t\t\t:\t" + std::u16string(bios_type));
  if (code == result::kBiosPass) {
    SetResult(Text(text::kBiosPass));
  }
  ResultCode = code;
  return code;
}

}  // namespace orx
