// The drive's own verdict on its health, which Windows reports as the "Pred Fail" status
// of a disk drive: the SMART status of an ATA disk, the critical warning of an NVMe drive.
#ifndef ORX_PLATFORM_LINUX_DEVICES_DRIVE_VERDICT_H
#define ORX_PLATFORM_LINUX_DEVICES_DRIVE_VERDICT_H

#include <string_view>

#include "platform/linux/linux_machine.h"
#include "platform/linux/readers/block_devices.h"

namespace orx::linux_impl {

// True only when the drive answered and said it is failing: an ATA disk whose SMART
// RETURN STATUS reports a threshold exceeded, an NVMe drive whose health log carries a
// failing critical warning bit. A drive that cannot be asked, or does not answer, is
// not called failing here; its status stays what the kernel reports.
[[nodiscard]] bool DriveSaysItIsFailing(const LinuxMachine& machine, const BlockDevices& devices,
                                        std::string_view disk);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_DEVICES_DRIVE_VERDICT_H
