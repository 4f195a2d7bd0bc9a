#include "support/fake_machine.h"

#include <algorithm>

namespace orx::testing {
namespace {

class Session final : public ManagementSession {
 public:
  Session(FakeRecords& records, bool encryption) : records_(records), encryption_(encryption) {}
  void EnumerateClass(std::u16string_view class_name,
                      const std::function<void(const ManagementInstance&)>& visit) override {
    if (records_.before_enumerate) {
      records_.before_enumerate(class_name);
    }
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

class Device final : public AtaDevice {
 public:
  Device(FakeDrive drive, int number, std::vector<std::pair<int, AtaCommandName>>& log)
      : drive_(std::move(drive)), number_(number), log_(log) {}
  bool TakesSmartCommands() override { return drive_.takes_smart; }
  std::optional<AtaReply> Execute(const AtaCommand& command) override {
    log_.emplace_back(number_, command.name);
    std::optional<SectorBuffer> sector;
    switch (command.name) {
      case AtaCommandName::kSmartEnableOperations:
        return drive_.enable_accepted ? std::optional<AtaReply>(AtaReply{}) : std::nullopt;
      case AtaCommandName::kIdentifyDevice:
        sector = drive_.identify;
        break;
      case AtaCommandName::kSmartReadData:
        sector = drive_.smart;
        break;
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
  const bool encryption = name_space != u"root\\cimv2";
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
  if (found == sectors.end()) {
    return SectorReadStatus::kOpenFailed;
  }
  destination = found->second;
  return SectorReadStatus::kRead;
}

void FakeDrives::AddFixedLetter(char16_t letter, FakeDrive drive) {
  const int index = letter - u'A';
  mask |= 1U << static_cast<unsigned>(index);
  fixed_roots.push_back(std::u16string{letter, u':', u'\\'});
  drives[index - 2] = std::move(drive);
}

bool FakeSoftware::Enumerate(SoftwareView view,
                             const std::function<void(const InstalledItem&)>& visit) {
  const bool wide = view == SoftwareView::kWide64;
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
  std::size_t entry = 2;
  for (const auto& [id, raw] : attributes) {
    page[entry] = id;
    page[entry + 3] = 100;  // normalised values, which nobody reads
    page[entry + 4] = 100;
    page[entry + 5] = static_cast<std::uint8_t>(raw & 0xFFU);
    page[entry + 6] = static_cast<std::uint8_t>(raw >> 8U);
    entry += 12;
  }
  return page;
}

SectorBuffer IdentifyPage(std::string_view model, std::string_view firmware) {
  SectorBuffer page{};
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

FakeMachine::FakeMachine() {
  records.classes[u"Win32_OperatingSystem"] = {
      FakeInstance{{u"Caption", Text(u"Microsoft Windows 10 Pro")},
                   {u"BuildNumber", Text(u"19045")},
                   {u"Version", Text(u"10.0.19045")},
                   {u"SerialNumber", Text(u"00330-80000-00000-AA123")},
                   {u"Locale", Text(u"0409")},
                   {u"OSArchitecture", Text(u"64-bit")},
                   {u"OSLanguage", std::int32_t{1033}},
                   {u"BootDevice", Text(u"\\Device\\HarddiskVolume1")},
                   {u"SystemDevice", Text(u"\\Device\\HarddiskVolume2")},
                   {u"SystemDirectory", Text(u"C:\\Windows\\system32")},
                   {u"SystemDrive", Text(u"C:")},
                   {u"PAEEnabled", true}}};
  records.classes[u"Win32_BIOS"] = {
      FakeInstance{{u"Manufacturer", Text(u"Phoenix Ltd.")},
                   {u"Version", Text(u"DELL   - 1072009")},
                   {u"SerialNumber", Text(u"5CG1234XYZ")},
                   {u"ReleaseDate", Text(u"20210414000000.000000+000")}}};
  records.classes[u"Win32_ComputerSystem"] = {
      FakeInstance{{u"SystemType", Text(u"x64-based PC")},
                   {u"Manufacturer", Text(u"Example Computers")},
                   {u"Model", Text(u"Office 7000")},
                   {u"Name", Text(u"TESTPC")},
                   {u"Domain", Text(u"WORKGROUP")},
                   {u"TotalPhysicalMemory", Text(u"8589934592")}}};
  records.classes[u"Win32_Processor"] = {
      FakeInstance{{u"Name", Text(u"Example CPU @ 3.00GHz")},
                   {u"MaxClockSpeed", std::int32_t{3000}},
                   {u"L2CacheSize", std::int32_t{1024}},
                   {u"NumberOfLogicalProcessors", std::int32_t{8}},
                   {u"Architecture", std::int32_t{9}},
                   {u"Family", std::int32_t{198}},
                   {u"NumberOfCores", std::int32_t{4}},
                   {u"NumberOfEnabledCore", std::int32_t{4}}}};
  records.classes[u"Win32_DiskDrive"] = {
      FakeInstance{{u"Model", Text(u"EXAMPLE SSD 500GB")},
                   {u"MediaType", Text(u"Fixed hard disk media")},
                   {u"DeviceID", Text(u"\\\\.\\PHYSICALDRIVE0")},
                   {u"FirmwareRevision", Text(u"1B2QEXM7")},
                   {u"InterfaceType", Text(u"IDE")},
                   {u"PNPDeviceID", Text(u"SCSI\\DISK&VEN_&PROD_EXAMPLE\\4&1&0&000000")},
                   {u"SerialNumber", Text(u"S3Z9NB0K123456")},
                   {u"Status", Text(u"OK")},
                   {u"Availability", std::int32_t{3}},
                   {u"Partitions", std::int32_t{3}},
                   {u"Signature", std::int32_t{-1234567}},
                   {u"Size", Text(u"500105249280")},
                   {u"TotalSectors", Text(u"976768065")}}};
  records.classes[u"Win32_LogicalDisk"] = {FakeInstance{{u"Caption", Text(u"C:")},
                                                        {u"DriveType", std::int32_t{3}},
                                                        {u"FileSystem", Text(u"NTFS")},
                                                        {u"VolumeSerialNumber", Text(u"A1B2C3D4")},
                                                        {u"FreeSpace", Text(u"214748364800")},
                                                        {u"Size", Text(u"499512242176")},
                                                        {u"VolumeDirty", false}}};
  records.classes[u"Win32_PhysicalMemory"] = {
      FakeInstance{{u"PartNumber", Text(u"M471A1K43DB1-CWE")},
                   {u"DeviceLocator", Text(u"DIMM A")},
                   {u"Capacity", Text(u"8589934592")}}};
  records.classes[u"Win32_QuickFixEngineering"] = {
      FakeInstance{{u"HotFixID", Text(u"KB5005565")}, {u"Description", Text(u"Security Update")}}};
  records.classes[u"Win32_Keyboard"] = {FakeInstance{
      {u"Caption", Text(u"Enhanced (101- or 102-key)")}, {u"Layout", Text(u"00000409")}}};
  records.encryptable_volumes = {FakeInstance{{u"DriveLetter", Text(u"C:")},
                                              {u"ProtectionStatus", std::int32_t{0}},
                                              {u"IsVolumeInitializedForProtection", false}}};
  software.default_view = {
      InstalledItem{u"{1111}", u"Example Office Suite", u"16.0.1", u"Example Corp"},
      InstalledItem{u"KB2467173", u"Update for Example", u"1", u"Example Corp"}};
  software.wide_view = {InstalledItem{u"{2222}", u"Example Browser", u"120.0", u"Example Web"}};
  drives.AddFixedLetter(u'C', FakeDrive{true, true, IdentifyPage("EXAMPLE SSD 500GB", "1B2QEXM7"),
                                        SmartPage({{5, 0}, {9, 1234}, {194, 38}})});
  drives.sectors[u"\\\\.\\PHYSICALDRIVE0"] = BootSector(true);
}

}  // namespace orx::testing
