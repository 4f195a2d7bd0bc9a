// A machine made of data: management records, installed software, drives with their
// SMART pages and sector 0, and the firmware probe, as the scan reads them.
#ifndef ORX_TESTS_SUPPORT_FAKE_MACHINE_H
#define ORX_TESTS_SUPPORT_FAKE_MACHINE_H

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/firmware.h"
#include "platform/installed_software_source.h"
#include "platform/management_records.h"
#include "platform/management_schema.h"
#include "platform/physical_drives.h"

namespace orx::testing {

inline ManagementValue Text(std::u16string_view text) { return std::u16string(text); }

class FakeInstance final : public ManagementInstance {
 public:
  FakeInstance() = default;
  FakeInstance(std::initializer_list<std::pair<const std::u16string, ManagementValue>> values)
      : values_(values) {}
  [[nodiscard]] std::optional<ManagementValue> Property(std::u16string_view name) const override {
    const auto found = values_.find(std::u16string(name));
    if (found == values_.end()) {
      return std::nullopt;
    }
    return found->second;
  }
  // A value by name, of any kind: for tests that hand over what the schema does not
  // declare (an odd kind, a null, a name the inventory does not know).
  FakeInstance& Set(std::u16string_view name, ManagementValue value) {
    values_[std::u16string(name)] = std::move(value);
    return *this;
  }
  // A declared property, as the kind it travels as: integers as 32-bit numbers, 64-bit
  // values as decimal text, so that a misspelt name or a wrong kind does not compile.
  FakeInstance& Set(schema::TextProperty property, std::u16string_view text) {
    return Set(property.name, std::u16string(text));
  }
  FakeInstance& Set(schema::UInt16Property property, std::uint16_t value) {
    return Set(property.name, std::int32_t{value});
  }
  FakeInstance& Set(schema::UInt32Property property, std::uint32_t value) {
    return Set(property.name, static_cast<std::int32_t>(value));
  }
  FakeInstance& Set(schema::UInt64Property property, std::uint64_t value);
  FakeInstance& Set(schema::BoolProperty property, bool value) { return Set(property.name, value); }

 private:
  std::map<std::u16string, ManagementValue> values_;
};

class FakeRecords final : public ManagementRecordSource {
 public:
  // Instances of each class of the cimv2 namespace, and the encryptable volumes.
  std::map<std::u16string, std::vector<FakeInstance>> classes;
  std::vector<FakeInstance> encryptable_volumes;
  ConnectStep cim_step = ConnectStep::kConnected;
  ConnectStep encryption_step = ConnectStep::kConnected;
  // Called before a class is enumerated, for tests that act in the middle of a scan.
  std::function<void(std::u16string_view class_name)> before_enumerate;

  std::unique_ptr<ManagementSession> Connect(std::u16string_view name_space,
                                             ConnectStep& step) override;
};

struct FakeDrive {
  bool takes_smart = true;
  bool enable_accepted = true;
  std::optional<SectorBuffer> identify;
  std::optional<SectorBuffer> smart;
};

class FakeDrives final : public PhysicalDriveAccess {
 public:
  std::uint32_t mask = 0;
  std::vector<std::u16string> fixed_roots;
  std::map<int, FakeDrive> drives;                 // by physical drive number
  std::map<std::u16string, SectorBuffer> sectors;  // sector 0 by device path
  // Every ATA command sent, with the number of the drive it went to.
  std::vector<std::pair<int, AtaCommandName>> commands;
  // Called at every drive open, for tests that act in the middle of a drive scan.
  std::function<void(int number)> on_open;

  [[nodiscard]] std::uint32_t LogicalDriveMask() const override { return mask; }
  [[nodiscard]] bool IsFixedDrive(std::u16string_view root) const override;
  std::unique_ptr<AtaDevice> OpenAtaDevice(int number) override;
  SectorReadStatus ReadSectorZero(std::u16string_view device_path,
                                  SectorBuffer& destination) override;
  // Adds a fixed drive letter (C = 'C') backed by `drive`, as physical drive letter - 'C'.
  void AddFixedLetter(char16_t letter, FakeDrive drive);
};

class FakeSoftware final : public InstalledSoftwareSource {
 public:
  std::vector<InstalledItem> default_view;
  std::vector<InstalledItem> wide_view;
  bool default_readable = true;
  bool wide_readable = true;
  std::u16string description;
  bool Enumerate(SoftwareView view,
                 const std::function<void(const InstalledItem&)>& visit) override;
  [[nodiscard]] std::u16string ListDescription() const override { return description; }
};

class FakeFirmware final : public FirmwareInterface {
 public:
  FirmwareProbe probe = FirmwareProbe::kNoFirmwareVariables;
  bool privilege = true;
  std::size_t boot_order_length = 8;
  int probes = 0;
  int privilege_requests = 0;
  FirmwareProbe ProbeEmptyVariable() override {
    ++probes;
    return probe;
  }
  bool EnableFirmwarePrivilege() override {
    ++privilege_requests;
    return privilege;
  }
  std::size_t ReadBootOrder(std::span<std::byte> /*buffer*/) override { return boot_order_length; }
};

// A SMART READ DATA page with the given (id, raw value) attributes in its first slots.
[[nodiscard]] SectorBuffer SmartPage(
    std::initializer_list<std::pair<std::uint8_t, std::uint16_t>> attributes);
// An IDENTIFY DEVICE page carrying the model and firmware texts (ATA byte order).
[[nodiscard]] SectorBuffer IdentifyPage(std::string_view model, std::string_view firmware);
// Sector 0 with the standard boot code (or another loader's) and the boot signature.
[[nodiscard]] SectorBuffer BootSector(bool microsoft_code, bool signature = true);

// A typical machine that passes every check with the fixtures' requirements file: one
// 500 GB disk with standard boot code, C: NTFS, 8 GiB of memory, x64, English.
struct FakeMachine {
  FakeRecords records;
  FakeSoftware software;
  FakeDrives drives;
  FakeFirmware firmware;

  FakeMachine();
  FakeInstance& Os() { return records.classes[u"Win32_OperatingSystem"].at(0); }
  FakeInstance& Bios() { return records.classes[u"Win32_BIOS"].at(0); }
  FakeInstance& System() { return records.classes[u"Win32_ComputerSystem"].at(0); }
  FakeInstance& Cpu() { return records.classes[u"Win32_Processor"].at(0); }
  std::vector<FakeInstance>& Disks() { return records.classes[u"Win32_DiskDrive"]; }
  std::vector<FakeInstance>& Volumes() { return records.classes[u"Win32_LogicalDisk"]; }
  std::vector<FakeInstance>& Memory() { return records.classes[u"Win32_PhysicalMemory"]; }
  std::vector<FakeInstance>& Hotfixes() { return records.classes[u"Win32_QuickFixEngineering"]; }
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_FAKE_MACHINE_H
