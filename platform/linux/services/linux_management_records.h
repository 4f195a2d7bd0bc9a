// The management records of the Linux machine, read from the kernel's interfaces (sysfs,
// procfs, the udev database, /etc) with the value kinds the management service of
// Windows would deliver.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_MANAGEMENT_RECORDS_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_MANAGEMENT_RECORDS_H

#include <memory>
#include <string_view>

#include "platform/linux/linux_machine.h"
#include "platform/management_records.h"

namespace orx {

// Namespaces "root\cimv2" (nine classes) and the volume encryption namespace.
class LinuxManagementRecords final : public ManagementRecordSource {
 public:
  explicit LinuxManagementRecords(LinuxMachine machine);
  std::unique_ptr<ManagementSession> Connect(std::u16string_view name_space,
                                             ConnectStep& step) override;

 private:
  LinuxMachine machine_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_MANAGEMENT_RECORDS_H
