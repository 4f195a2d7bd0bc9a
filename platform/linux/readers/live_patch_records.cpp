// Win32_QuickFixEngineering: the kernel live patches in force are the Linux machine's
// hotfixes.
#include <string>

#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {

RecordList ReadLivePatches(const LinuxMachine& machine) {
  RecordList records;
  const std::filesystem::path folder = Below(machine.root, "/sys/kernel/livepatch");
  for (const std::string& patch : ListFolder(folder)) {
    if (ReadAttribute(folder / patch / "enabled") != "1") {
      continue;  // loaded but switched off: nothing of it is in force
    }
    PropertyRecord record;
    record.Text(schema::QuickFixEngineering::kHotFixID, patch)
        .Text(schema::QuickFixEngineering::kDescription, "Kernel live patch")
        .Null(schema::QuickFixEngineering::kInstalledOn);
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace orx::linux_impl
