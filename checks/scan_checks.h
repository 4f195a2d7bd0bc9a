// The ten checks a scan runs, in their order. Each reads the inventory and the
// requirements, writes its report section, its failure detail and warnings and its status
// lines through the presenter, and returns its pass code, its failure code or 66 when a
// stop was asked for.
#ifndef ORX_CHECKS_SCAN_CHECKS_H
#define ORX_CHECKS_SCAN_CHECKS_H

#include <functional>
#include <string>
#include <vector>

#include "base/result_codes.h"
#include "checks/check_presenter.h"
#include "config/precheck_config.h"
#include "inventory/system_inventory.h"

namespace orx {

struct CheckInputs {
  const SystemInventory& inventory;
  const PrecheckConfig& config;
  // The hard disk check runs the drive scan afresh before it judges each disk (false
  // when the scan failed) and reads the drives it found.
  std::function<bool()> rescan_drives;
  const std::vector<PhysicalDriveInfo>& drives;
  // Where the platform lists a chosen part of what is installed, which part (empty when
  // it lists every program); the software check's count says of what.
  std::u16string software_list_description;
};

using ScanCheck = ResultCode (*)(const CheckInputs& inputs, const CheckPresenter& presenter);

ResultCode CheckOs(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckSystem(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckBios(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckCpu(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckKeyboard(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckVolumes(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckHardDisks(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckRam(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckHotfixes(const CheckInputs& inputs, const CheckPresenter& presenter);
ResultCode CheckInstalledSoftware(const CheckInputs& inputs, const CheckPresenter& presenter);

}  // namespace orx

#endif  // ORX_CHECKS_SCAN_CHECKS_H
