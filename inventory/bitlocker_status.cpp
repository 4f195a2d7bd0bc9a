/*
 * Connects to the encryption namespace, then walks the provider's volumes and writes each
 * protection status into the inventory volume with the same caption. The volume list must already
 * be filled: nothing is added to it, and a volume without a match keeps the status it had.
 */
#include "inventory/bitlocker_status.h"

#include "inventory/wmi_query.h"

namespace orx {
namespace {

constexpr std::uint32_t kProtectionOff = 0;
constexpr std::uint32_t kProtectionOn = 1;

}  // namespace

ResultCode ReadBitLockerStatus(ManagementRecordSource& records,
                               std::vector<LogicalDiskInfo>& volumes) {
  WmiQuery wmi(records);
  ResultCode code = result::kSuccess;
  switch (wmi.Connect(schema::kVolumeEncryptionNamespace)) {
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
    wmi.Query(schema::EncryptableVolume::kClass, {}, [&volumes](const WmiRecord& record) {
      // Without a drive letter in text form there is nothing to match a caption with.
      if (!record.IsText(schema::EncryptableVolume::kDriveLetter)) {
        return;
      }
      std::u16string letter;
      record.Get(schema::EncryptableVolume::kDriveLetter, letter);
      for (LogicalDiskInfo& volume : volumes) {
        if (volume.Caption == letter) {
          volume.BitLockerProtectionStatus =
              record.Get(schema::EncryptableVolume::kProtectionStatus);
          // A volume prepared for protection counts as protected even before the
          // provider reports it switched on.
          if (record.Get(schema::EncryptableVolume::kIsVolumeInitializedForProtection) &&
              volume.BitLockerProtectionStatus == kProtectionOff) {
            // Only status 0 is raised to 1; other values pass through as reported.
            volume.BitLockerProtectionStatus = kProtectionOn;
          }
          // The first volume with this caption takes the status.
          break;
        }
      }
    });
  }
  // Reached after a failed connection too, as the switch only records the code.
  wmi.Close();
  return code;
}

}  // namespace orx
