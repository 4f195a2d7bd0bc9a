// The management-record source: the namespace check and the dispatch from a class
// name to its reader.
#include "platform/linux/services/linux_management_records.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/ascii_case.h"
#include "platform/linux/linux_machine.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/management_schema.h"

namespace orx {
namespace {

using linux_impl::RecordList;
using Reader = RecordList (*)(const LinuxMachine&);

// Pairs a class name with the function that reads its records.
struct ClassReader {
  std::u16string_view class_name;
  Reader read;
};

constexpr std::array kInventoryClasses = {
    ClassReader{schema::OperatingSystem::kClass, linux_impl::ReadOperatingSystem},
    ClassReader{schema::Bios::kClass, linux_impl::ReadBios},
    ClassReader{schema::ComputerSystem::kClass, linux_impl::ReadComputerSystem},
    ClassReader{schema::Processor::kClass, linux_impl::ReadProcessors},
    ClassReader{schema::DiskDrive::kClass, linux_impl::ReadDiskDrives},
    ClassReader{schema::LogicalDisk::kClass, linux_impl::ReadLogicalDisks},
    ClassReader{schema::PhysicalMemory::kClass, linux_impl::ReadPhysicalMemory},
    ClassReader{schema::QuickFixEngineering::kClass, linux_impl::ReadLivePatches},
    ClassReader{schema::Keyboard::kClass, linux_impl::ReadKeyboards},
};

// Kept apart from the inventory classes, so a session for one namespace does not find the classes
// of the other.
constexpr std::array kEncryptionClasses = {
    ClassReader{schema::EncryptableVolume::kClass, linux_impl::ReadEncryptableVolumes},
};

// Serves one namespace: it looks up the class in the table chosen by Connect and passes the
// reader's records to the visitor one by one.
class LinuxSession final : public ManagementSession {
 public:
  LinuxSession(const LinuxMachine& machine, std::span<const ClassReader> classes)
      : machine_(machine), classes_(classes) {}

  void EnumerateClass(std::u16string_view class_name,
                      const std::function<void(const ManagementInstance&)>& visit) override {
    const auto found = std::find_if(classes_.begin(), classes_.end(), [&](const ClassReader& c) {
      return SameIgnoringAsciiCase(c.class_name, class_name);
    });
    // An unknown class looks to the caller like a class without records: no visit and no error.
    if (found == classes_.end()) {
      return;
    }
    // The reader runs at each call, and its list lives only until the loop ends, so a visitor must
    // not keep a reference to a record.
    for (const linux_impl::PropertyRecord& record : found->read(machine_)) {
      visit(record);
    }
  }

 private:
  // The session's own copy, so it does not refer back to the source that made it.
  LinuxMachine machine_;
  // Refers to one of the constexpr tables above, which last as long as the program.
  std::span<const ClassReader> classes_;
};

}  // namespace

LinuxManagementRecords::LinuxManagementRecords(LinuxMachine machine)
    : machine_(std::move(machine)) {}

std::unique_ptr<ManagementSession> LinuxManagementRecords::Connect(std::u16string_view name_space,
                                                                   ConnectStep& step) {
  std::span<const ClassReader> classes;
  // Letter case does not matter here, so "ROOT\CIMV2" selects the inventory table too.
  if (SameIgnoringAsciiCase(name_space, schema::kCimv2Namespace)) {
    classes = kInventoryClasses;
  } else if (SameIgnoringAsciiCase(name_space, schema::kVolumeEncryptionNamespace)) {
    classes = kEncryptionClasses;
  } else {
    // `step` is set on both ways out, and a null session goes only with kNamespaceFailed.
    step = ConnectStep::kNamespaceFailed;
    return nullptr;
  }
  step = ConnectStep::kConnected;
  return std::make_unique<LinuxSession>(machine_, classes);
}

}  // namespace orx
