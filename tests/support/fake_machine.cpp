/*
 * Answers management queries, software listings, ATA commands and sector reads from plain
 * in-memory containers that a test can edit. FakeRecords and FakeDrives hand out short-lived
 * session and device objects, and those objects point back into the containers, so the containers
 * must outlive them. Page builders lay out raw 512-byte sectors in the positions a disk would use.
 * The FakeMachine constructor ties it all together by filling records, software and drives with
 * one consistent computer, whose values repeat across sources and have to agree.
 */
#include "support/fake_machine.h"

#include <algorithm>
#include <string>

#include "base/wide_text.h"

namespace orx::testing {
namespace {

// Reads the owner's containers by reference, so edits made after connecting are visible to an open
// session.
class Session final : public ManagementSession {
 public:
  Session(FakeRecords& records, bool encryption) : records_(records), encryption_(encryption) {}
  void EnumerateClass(std::u16string_view class_name,
                      const std::function<void(const ManagementInstance&)>& visit) override {
    // Runs before the lookup, so a class the hook adds, changes or removes is already in that
    // state for this enumeration.
    if (records_.before_enumerate) {
      records_.before_enumerate(class_name);
    }
    // The encryption session knows a single class; another name visits nothing, as does a name
    // missing from the cimv2 map below.
    if (encryption_) {
      if (class_name == u"Win32_EncryptableVolume") {
        for (const FakeInstance& instance : records_.encryptable_volumes) {
          visit(instance);
        }
      }
      return;
    }
    const auto found = records_.classes.find(std::u16string(class_name));
    if (found != records_.classes.end()) {
      for (const FakeInstance& instance : found->second) {
        visit(instance);
      }
    }
  }

 private:
  FakeRecords& records_;
  bool encryption_;
};

// Holds its own copy of the drive but a reference to the shared log: changing the drives map after
// opening does not alter this device, while its commands still reach FakeDrives::commands.
class Device final : public AtaDevice {
 public:
  Device(FakeDrive drive, int number, std::vector<std::pair<int, AtaCommandName>>& log)
      : drive_(std::move(drive)), number_(number), log_(log) {}
  bool TakesSmartCommands() override { return drive_.takes_smart; }
  std::optional<AtaReply> Execute(const AtaCommand& command) override {
    // Logged before the answer is chosen, so refused commands are recorded too.
    log_.emplace_back(number_, command.name);
    std::optional<SectorBuffer> sector;
    switch (command.name) {
      case AtaCommandName::kSmartEnableOperations:
        // Success carries no page, only a value-initialised reply, so this case returns directly
        // instead of going through the sector check below.
        return drive_.enable_accepted ? std::optional<AtaReply>(AtaReply{}) : std::nullopt;
      case AtaCommandName::kIdentifyDevice:
        sector = drive_.identify;
        break;
      case AtaCommandName::kSmartReadData:
        sector = drive_.smart;
        break;
      // No sector is set here, so this command ends in nullopt, just like a read whose page the
      // drive lacks.
      case AtaCommandName::kSmartReturnStatus:
        break;
    }
    if (!sector) {
      return std::nullopt;
    }
    return AtaReply{*sector, {}};
  }

 private:
  FakeDrive drive_;
  int number_;
  std::vector<std::pair<int, AtaCommandName>>& log_;
};

}  // namespace

std::unique_ptr<ManagementSession> FakeRecords::Connect(std::u16string_view name_space,
                                                        ConnectStep& step) {
  // The comparison is exact: whatever is not spelled precisely this way gets the encryption
  // session and its own connect step.
  const bool encryption = name_space != u"root\\cimv2";
  // Written before the test below, so the caller learns the step reached even when it receives a
  // null session.
  step = encryption ? encryption_step : cim_step;
  if (step != ConnectStep::kConnected) {
    return nullptr;
  }
  return std::make_unique<Session>(*this, encryption);
}

bool FakeDrives::IsFixedDrive(std::u16string_view root) const {
  return std::find(fixed_roots.begin(), fixed_roots.end(), root) != fixed_roots.end();
}

std::unique_ptr<AtaDevice> FakeDrives::OpenAtaDevice(int number) {
  // The hook precedes the lookup, so a test can pull or add the drive at the moment it is opened.
  if (on_open) {
    on_open(number);
  }
  const auto found = drives.find(number);
  if (found == drives.end()) {
    return nullptr;
  }
  return std::make_unique<Device>(found->second, number, commands);
}

SectorReadStatus FakeDrives::ReadSectorZero(std::u16string_view device_path,
                                            SectorBuffer& destination) {
  const auto found = sectors.find(std::u16string(device_path));
  // On an unknown path the destination keeps its previous content.
  if (found == sectors.end()) {
    return SectorReadStatus::kOpenFailed;
  }
  destination = found->second;
  return SectorReadStatus::kRead;
}

void FakeDrives::AddFixedLetter(char16_t letter, FakeDrive drive) {
  // For 'C' the index is 2: mask gains bit 2 (value 4), the root is "C:\" and the drive becomes
  // number 0. 'D' gives bit 3 and drive 1. Letters before 'C' would yield negative drive numbers.
  const int index = letter - u'A';
  mask |= 1U << static_cast<unsigned>(index);
  fixed_roots.push_back(std::u16string{letter, u':', u'\\'});
  drives[index - 2] = std::move(drive);
}

bool FakeSoftware::Enumerate(SoftwareView view,
                             const std::function<void(const InstalledItem&)>& visit) {
  const bool wide = view == SoftwareView::kWide64;
  // An unreadable view returns false without a visit, which differs from a readable but empty one,
  // where the result is true.
  if (!(wide ? wide_readable : default_readable)) {
    return false;
  }
  for (const InstalledItem& item : wide ? wide_view : default_view) {
    visit(item);
  }
  return true;
}

SectorBuffer SmartPage(std::initializer_list<std::pair<std::uint8_t, std::uint16_t>> attributes) {
  SectorBuffer page{};
  // Attribute entries start at byte 2 and take 12 bytes each, so the second one begins at 14. The
  // untouched bytes remain zero.
  std::size_t entry = 2;
  for (const auto& [id, raw] : attributes) {
    page[entry] = id;
    page[entry + 3] = 100;  // normalised values, which nobody reads
    page[entry + 4] = 100;
    // The raw value is stored low byte first: 1234 is 0x04D2, giving 0xD2 here and 0x04 in the
    // next byte.
    page[entry + 5] = static_cast<std::uint8_t>(raw & 0xFFU);
    page[entry + 6] = static_cast<std::uint8_t>(raw >> 8U);
    entry += 12;
  }
  return page;
}

SectorBuffer IdentifyPage(std::string_view model, std::string_view firmware) {
  SectorBuffer page{};
  // Cuts long text and pads short text with spaces. The length must be even because bytes are
  // swapped in pairs: "1B2Q" is stored as "B1Q2".
  const auto put = [&page](std::size_t offset, std::size_t length, std::string_view text) {
    std::string padded(text.substr(0, length));
    padded.resize(length, ' ');
    for (std::size_t k = 0; k < length; k += 2) {  // ATA strings: first character high
      page[offset + k] = static_cast<std::uint8_t>(padded[k + 1]);
      page[offset + k + 1] = static_cast<std::uint8_t>(padded[k]);
    }
  };
  put(46, 8, firmware);
  put(54, 40, model);
  return page;
}

SectorBuffer BootSector(bool microsoft_code, bool signature) {
  SectorBuffer sector{};
  // Only the first four bytes tell the two loaders apart; the signature is set independently, so a
  // test can combine either code with a missing signature.
  if (microsoft_code) {
    sector[0] = 0x33;
    sector[1] = 0xC0;
    sector[2] = 0x8E;
    sector[3] = 0xD0;
  } else {
    sector[0] = 0xEB;
    sector[1] = 0x63;
    sector[2] = 0x90;
    sector[3] = 0x10;
  }
  if (signature) {
    sector[510] = 0x55;
    sector[511] = 0xAA;
  }
  return sector;
}

FakeInstance& FakeInstance::Set(schema::UInt64Property property, std::uint64_t value) {
  return Set(property.name, Utf8ToWide(std::to_string(value)));
}

// Each record is built through the schema's declarations, so a name the inventory reads
// cannot be misspelt here and each value travels as the kind a source delivers.
FakeMachine::FakeMachine() {
  namespace s = schema;
  using Os = s::OperatingSystem;
  FakeInstance os;
  os.Set(Os::kCaption, u"Microsoft Windows 10 Pro")
      .Set(Os::kBuildNumber, u"19045")
      .Set(Os::kVersion, u"10.0.19045")
      .Set(Os::kSerialNumber, u"00330-80000-00000-AA123")
      .Set(Os::kLocale, u"0409")
      .Set(Os::kOSArchitecture, u"64-bit")
      .Set(Os::kOSLanguage, 1033)
      .Set(Os::kBootDevice, u"\\Device\\HarddiskVolume1")
      .Set(Os::kSystemDevice, u"\\Device\\HarddiskVolume2")
      .Set(Os::kSystemDirectory, u"C:\\Windows\\system32")
      .Set(Os::kSystemDrive, u"C:")
      .Set(Os::kPAEEnabled, true);
  // Os() and the similar single-record accessors look up literal class names and take element 0
  // with at(), so the schema's class name must equal the literal and the list must not be empty.
  records.classes[std::u16string(Os::kClass)] = {os};

  FakeInstance bios;
  bios.Set(s::Bios::kManufacturer, u"Phoenix Ltd.")
      .Set(s::Bios::kVersion, u"DELL   - 1072009")
      .Set(s::Bios::kSerialNumber, u"5CG1234XYZ")
      .Set(s::Bios::kReleaseDate, u"20210414000000.000000+000");
  records.classes[std::u16string(s::Bios::kClass)] = {bios};

  using System = s::ComputerSystem;
  FakeInstance system;
  // The name matches FakeKernel's default computer name, and the memory total equals the capacity
  // of the single module below, 8 * 1024^3 bytes.
  system.Set(System::kSystemType, u"x64-based PC")
      .Set(System::kManufacturer, u"Example Computers")
      .Set(System::kModel, u"Office 7000")
      .Set(System::kName, u"TESTPC")
      .Set(System::kDomain, u"WORKGROUP")
      .Set(System::kTotalPhysicalMemory, 8589934592U);
  records.classes[std::u16string(System::kClass)] = {system};

  using Cpu = s::Processor;
  FakeInstance cpu;
  cpu.Set(Cpu::kName, u"Example CPU @ 3.00GHz")
      .Set(Cpu::kMaxClockSpeed, 3000)
      .Set(Cpu::kL2CacheSize, 1024)
      .Set(Cpu::kNumberOfLogicalProcessors, 8)
      .Set(Cpu::kArchitecture, 9)
      .Set(Cpu::kFamily, 198)
      .Set(Cpu::kNumberOfCores, 4)
      .Set(Cpu::kNumberOfEnabledCore, 4);
  records.classes[std::u16string(Cpu::kClass)] = {cpu};

  using Disk = s::DiskDrive;
  FakeInstance disk;
  // Model and firmware repeat the IDENTIFY page built at the end, and the device ID is the key of
  // the boot sector there. The size is the sector count times 512: 976768065 * 512 = 500105249280.
  disk.Set(Disk::kModel, u"EXAMPLE SSD 500GB")
      .Set(Disk::kMediaType, u"Fixed hard disk media")
      .Set(Disk::kDeviceID, u"\\\\.\\PHYSICALDRIVE0")
      .Set(Disk::kFirmwareRevision, u"1B2QEXM7")
      .Set(Disk::kInterfaceType, u"IDE")
      .Set(Disk::kPNPDeviceID, u"SCSI\\DISK&VEN_&PROD_EXAMPLE\\4&1&0&000000")
      .Set(Disk::kSerialNumber, u"S3Z9NB0K123456")
      .Set(Disk::kStatus, u"OK")
      .Set(Disk::kAvailability, 3)
      .Set(Disk::kPartitions, 3)
      .Set(Disk::kSignature, 0xFFED2979U)  // -1234567 as a signed 32-bit number
      .Set(Disk::kSize, 500105249280U)
      .Set(Disk::kTotalSectors, 976768065U);
  records.classes[std::u16string(Disk::kClass)] = {disk};

  using Volume = s::LogicalDisk;
  FakeInstance volume;
  volume.Set(Volume::kCaption, u"C:")
      .Set(Volume::kDriveType, 3)
      .Set(Volume::kFileSystem, u"NTFS")
      .Set(Volume::kVolumeSerialNumber, u"A1B2C3D4")
      .Set(Volume::kFreeSpace, 214748364800U)
      .Set(Volume::kSize, 499512242176U)
      .Set(Volume::kVolumeDirty, false);
  records.classes[std::u16string(Volume::kClass)] = {volume};

  using Memory = s::PhysicalMemory;
  FakeInstance module;
  module.Set(Memory::kPartNumber, u"M471A1K43DB1-CWE")
      .Set(Memory::kDeviceLocator, u"DIMM A")
      .Set(Memory::kCapacity, 8589934592U);
  records.classes[std::u16string(Memory::kClass)] = {module};

  using Hotfix = s::QuickFixEngineering;
  FakeInstance hotfix;
  hotfix.Set(Hotfix::kHotFixID, u"KB5005565").Set(Hotfix::kDescription, u"Security Update");
  records.classes[std::u16string(Hotfix::kClass)] = {hotfix};

  FakeInstance keyboard;
  keyboard.Set(s::Keyboard::kCaption, u"Enhanced (101- or 102-key)")
      .Set(s::Keyboard::kLayout, u"00000409");
  records.classes[std::u16string(s::Keyboard::kClass)] = {keyboard};

  using Encryptable = s::EncryptableVolume;
  FakeInstance encryptable;
  encryptable.Set(Encryptable::kDriveLetter, u"C:")
      .Set(Encryptable::kProtectionStatus, 0)
      .Set(Encryptable::kIsVolumeInitializedForProtection, false);
  // Kept apart from the class map because only the encryption session delivers these.
  records.encryptable_volumes = {encryptable};
  software.default_view = {
      InstalledItem{u"{1111}", u"Example Office Suite", u"16.0.1", u"Example Corp"},
      InstalledItem{u"KB2467173", u"Update for Example", u"1", u"Example Corp"}};
  software.wide_view = {InstalledItem{u"{2222}", u"Example Browser", u"120.0", u"Example Web"}};
  // The first two flags are takes_smart and enable_accepted. Letter C makes this drive number 0,
  // the same disk as PHYSICALDRIVE0.
  drives.AddFixedLetter(u'C', FakeDrive{true, true, IdentifyPage("EXAMPLE SSD 500GB", "1B2QEXM7"),
                                        SmartPage({{5, 0}, {9, 1234}, {194, 38}})});
  drives.sectors[u"\\\\.\\PHYSICALDRIVE0"] = BootSector(true);
}

}  // namespace orx::testing
