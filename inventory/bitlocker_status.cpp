#include "inventory/bitlocker_status.h"

#include "inventory/wmi_query.h"

namespace orx {
namespace {

constexpr std::u16string_view kEncryptionNamespace =
    u"root\\CIMV2\\Security\\MicrosoftVolumeEncryption";
constexpr std::uint32_t kProtectionOff = 0;
constexpr std::uint32_t kProtectionOn = 1;

}  // namespace

ResultCode ReadBitLockerStatus(ManagementRecordSource& records,
                               std::vector<LogicalDiskInfo>& volumes) {
  WmiQuery wmi(records);
  ResultCode code = result::kSuccess;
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
    wmi.Query(u"SELECT * FROM Win32_EncryptableVolume", [&volumes](const WmiRecord& record) {
      if (!record.IsText(u"DriveLetter")) {
        return;
      }
      std::u16string letter;
      record.GetText(u"DriveLetter", letter);
      for (LogicalDiskInfo& volume : volumes) {
        if (volume.Caption == letter) {
          volume.BitLockerProtectionStatus = record.GetUInt32(u"ProtectionStatus");
          // A volume prepared for protection counts as protected even before the
          // provider reports it switched on.
          if (record.GetBool(u"IsVolumeInitializedForProtection") &&
              volume.BitLockerProtectionStatus == kProtectionOff) {
            volume.BitLockerProtectionStatus = kProtectionOn;
          }
          break;
        }
      }
    });
  }
  wmi.Close();
  return code;
}

}  // namespace orx
