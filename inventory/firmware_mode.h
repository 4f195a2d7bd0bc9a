// Tells whether the machine boots through UEFI firmware or a legacy BIOS. The answer is
// found once per process (the detector lives as long as the program) and then repeated.
#ifndef ORX_INVENTORY_FIRMWARE_MODE_H
#define ORX_INVENTORY_FIRMWARE_MODE_H

#include <mutex>

#include "platform/firmware.h"

namespace orx {

class FirmwareModeDetector {
 public:
  explicit FirmwareModeDetector(FirmwareInterface& firmware) : firmware_(firmware) {}

  // True for UEFI; false for a legacy BIOS and whenever it cannot be told.
  bool DetectFirmwareMode();

 private:
  bool EnableFirmwarePrivilege();

  FirmwareInterface& firmware_;
  std::mutex mutex_;  // a superseded scan may still be probing when the next one starts
  bool determined_ = false;
  bool uefi_ = false;
  bool privilege_enabled_ = false;
};

}  // namespace orx

#endif  // ORX_INVENTORY_FIRMWARE_MODE_H
