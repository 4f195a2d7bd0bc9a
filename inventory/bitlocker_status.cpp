// Which volumes the volume-encryption provider protects, matched to the inventory's
// volumes by their exact caption.
#include "checks/precheck_engine.h"
#include "inventory/wmi_query.h"

namespace orx {
namespace {

constexpr std::u16string_view kEncryptionNamespace =
    u"root\\CIMV2\\Security\\MicrosoftVolumeEncryption";

}  // namespace

orx::ResultCode PrecheckEngine::QueryBitLockerStatus() {
  WmiQuery wmi(services_.records);
  orx::ResultCode code = result::kSuccess;
  switch (wmi.Connect(kEncryptionNamespace)) {
    case ConnectStep::kConnected:
      break;
    case ConnectStep::kStartFailed:
      code = result::kComStartFailed;
      break;
    case ConnectStep::kLocatorFailed:
      code = result::kLocatorFailed;
      break;
    case ConnectStep::kNamespaceFailed:
      code = result::kEncryptionNamespaceMissing;
      break;
  }
  if (code == result::kSuccess) {
    wmi.Query(u"SELECT * FROM Win32_EncryptableVolume", [this](const WmiRecord& record) {
      if (!record.IsText(u"DriveLetter")) {
        return;
      }
      std::u16string letter;
      record.GetText(u"DriveLetter", letter);
      for (LogicalDiskInfo& volume : Inventory.LogicalDisks) {
        if (volume.Caption == letter) {
          volume.BitLockerProtectionStatus = record.GetUInt32(u"ProtectionStatus");
          if (record.GetBool(u"IsVolumeInitializedForProtection") &&
              volume.BitLockerProtectionStatus == 0) {
            volume.BitLockerProtectionStatus = 1;
          }
          break;
        }
      }
    });
  }
  wmi.Close();
  ResultCode = code;
  return ResultCode;
}

}  // namespace orx
