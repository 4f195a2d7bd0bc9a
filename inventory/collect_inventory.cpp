#include "inventory/collect_inventory.h"

#include <array>
#include <string_view>

#include "inventory/bitlocker_status.h"
#include "inventory/installed_software.h"
#include "inventory/wmi_query.h"

namespace orx {
namespace {

constexpr std::u16string_view kCimNamespace = u"root\\cimv2";
constexpr int kStepPauseMilliseconds = 1000;
constexpr std::size_t kBootSignatureOffset = 510;
constexpr std::uint8_t kBootSignatureFirst = 0x55;
constexpr std::uint8_t kBootSignatureSecond = 0xAA;

void ReadComputerSystem(const WmiRecord& record, const InventorySources& /*sources*/,
                        SystemInventory& inventory) {
  ComputerSystemInfo& info = inventory.ComputerSystem;
  record.GetText(u"SystemType", info.SystemType);
  record.GetText(u"Manufacturer", info.Manufacturer);
  record.GetText(u"Model", info.Model);
  record.GetText(u"Name", info.Name);
  record.GetText(u"Domain", info.Domain);
  info.TotalPhysicalMemory = record.GetInt64(u"TotalPhysicalMemory");
}

void ReadBios(const WmiRecord& record, const InventorySources& sources,
              SystemInventory& inventory) {
  BiosInfo& bios = inventory.Bios;
  record.GetText(u"Manufacturer", bios.Manufacturer);
  record.GetText(u"Version", bios.Version);
  record.GetText(u"SerialNumber", bios.SerialNumber);
  record.GetText(u"ReleaseDate", bios.ReleaseDate);
  // Asked once per BIOS record, so a machine that reports no BIOS is never probed.
  bios.IsUefi = sources.firmware.DetectFirmwareMode();
}

void ReadOs(const WmiRecord& record, const InventorySources& /*sources*/,
            SystemInventory& inventory) {
  OsInfo& info = inventory.Os;
  record.GetText(u"Caption", info.Caption);
  record.GetText(u"CSDVersion", info.CSDVersion);
  record.GetText(u"BuildNumber", info.BuildNumber);
  record.GetText(u"Version", info.Version);
  record.GetText(u"SerialNumber", info.SerialNumber);
  record.GetText(u"Locale", info.Locale);
  record.GetText(u"OSArchitecture", info.OSArchitecture);
  info.OSLanguage = record.GetUInt32(u"OSLanguage");
  record.GetText(u"BootDevice", info.BootDevice);
  record.GetText(u"SystemDevice", info.SystemDevice);
  record.GetText(u"SystemDirectory", info.SystemDirectory);
  record.GetText(u"SystemDrive", info.SystemDrive);
  info.PAEEnabled = record.GetBool(u"PAEEnabled");
}

void ReadProcessor(const WmiRecord& record, const InventorySources& /*sources*/,
                   SystemInventory& inventory) {
  ProcessorInfo& info = inventory.Processor;
  record.GetText(u"Name", info.Name);
  info.MaxClockSpeed = record.GetUInt32(u"MaxClockSpeed");
  info.L2CacheSize = record.GetUInt32(u"L2CacheSize");
  info.NumberOfLogicalProcessors = record.GetUInt32(u"NumberOfLogicalProcessors");
  info.Architecture = record.GetUInt32(u"Architecture");
  info.Family = record.GetUInt32(u"Family");
  info.NumberOfCores = record.GetUInt32(u"NumberOfCores");
  info.NumberOfEnabledCore = record.GetUInt32(u"NumberOfEnabledCore");
}

// Fields whose text the collection carries as it reads it; the disk's serial number,
// compression method, the volume status, the OS service pack and the module part number
// are shown in the report, so an administrator gets what the system says.
void ReadDiskDriveFields(const WmiRecord& record, DiskDriveInfo& disk) {
  record.GetText(u"Model", disk.Model);
  record.GetText(u"CompressionMethod", disk.CompressionMethod);
  record.GetText(u"DeviceID", disk.DeviceID);
  record.GetText(u"FirmwareRevision", disk.FirmwareRevision);
  record.GetText(u"InterfaceType", disk.InterfaceType);
  record.GetText(u"PNPDeviceID", disk.PNPDeviceID);
  record.GetText(u"SerialNumber", disk.SerialNumber);
  record.GetText(u"Status", disk.Status);
  disk.Availability = record.GetUInt16(u"Availability");
  disk.Partitions = record.GetUInt32(u"Partitions");
  disk.Signature = record.GetUInt32(u"Signature");
  disk.Size = record.GetInt64(u"Size");
  disk.TotalSectors = record.GetInt64(u"TotalSectors");
}

void ReadLogicalDiskFields(const WmiRecord& record, LogicalDiskInfo& volume) {
  record.GetText(u"Caption", volume.Caption);
  record.GetText(u"FileSystem", volume.FileSystem);
  record.GetText(u"Status", volume.Status);
  record.GetText(u"VolumeSerialNumber", volume.VolumeSerialNumber);
  volume.FreeSpace = record.IsText(u"FreeSpace") ? record.GetInt64(u"FreeSpace") : 0;
  volume.Size = record.IsText(u"Size") ? record.GetInt64(u"Size") : 0;
  volume.VolumeDirty = record.GetBool(u"VolumeDirty");
}

void ReadDiskDrive(const WmiRecord& record, const InventorySources& sources,
                   SystemInventory& inventory) {
  DiskDriveInfo disk;
  ReadDiskDriveFields(record, disk);
  SectorBuffer sector{};
  disk.MbrRead = sources.drives.ReadSectorZero(disk.DeviceID, sector) == SectorReadStatus::kRead;
  disk.Mbr = sector;
  disk.HasBootSignature = disk.Mbr[kBootSignatureOffset] == kBootSignatureFirst &&
                          disk.Mbr[kBootSignatureOffset + 1] == kBootSignatureSecond;
  inventory.DiskDrives.push_back(std::move(disk));
  inventory.DiskDriveCount = static_cast<std::uint32_t>(inventory.DiskDrives.size());
}

void ReadLogicalDisk(const WmiRecord& record, const InventorySources& /*sources*/,
                     SystemInventory& inventory) {
  LogicalDiskInfo volume;
  ReadLogicalDiskFields(record, volume);
  inventory.LogicalDisks.push_back(std::move(volume));
  inventory.LogicalDiskCount = static_cast<std::uint32_t>(inventory.LogicalDisks.size());
}

void ReadMemoryModule(const WmiRecord& record, const InventorySources& /*sources*/,
                      SystemInventory& inventory) {
  MemoryModuleInfo module;
  record.GetText(u"PartNumber", module.PartNumber);
  record.GetText(u"DeviceLocator", module.DeviceLocator);
  module.Capacity = record.GetInt64(u"Capacity");
  inventory.MemoryModules.push_back(std::move(module));
  inventory.MemoryModuleCount = static_cast<std::uint32_t>(inventory.MemoryModules.size());
}

void ReadKeyboard(const WmiRecord& record, const InventorySources& /*sources*/,
                  SystemInventory& inventory) {
  record.GetText(u"Caption", inventory.Keyboard.Caption);
  record.GetText(u"Layout", inventory.Keyboard.Layout);
}

void ReadHotfix(const WmiRecord& record, const InventorySources& /*sources*/,
                SystemInventory& inventory) {
  std::u16string id;
  record.GetText(u"HotFixID", id);
  inventory.HotFixIDs.push_back(std::move(id));
  inventory.HotfixCount = static_cast<std::uint32_t>(inventory.HotFixIDs.size());
}

// One management query of the collection: the step it belongs to, the query, what each
// returned record adds to the inventory, and whether the step ends with a pause.
struct QueryStep {
  CollectionStep step;
  std::u16string_view query;
  void (*read)(const WmiRecord& record, const InventorySources& sources,
               SystemInventory& inventory);
  bool pause_after;
};

constexpr std::array<QueryStep, 9> kQuerySteps{{
    {CollectionStep::kSystem, u"SELECT * FROM Win32_ComputerSystem", &ReadComputerSystem, true},
    {CollectionStep::kBios, u"SELECT * FROM Win32_BIOS", &ReadBios, true},
    {CollectionStep::kOs, u"SELECT * FROM Win32_OperatingSystem", &ReadOs, false},
    {CollectionStep::kCpu, u"SELECT * FROM Win32_Processor", &ReadProcessor, true},
    {CollectionStep::kHardDisk, u"SELECT * FROM Win32_DiskDrive WHERE MediaType LIKE 'Fixed%'",
     &ReadDiskDrive, true},
    {CollectionStep::kLogicalDisk, u"SELECT * FROM Win32_LogicalDisk WHERE DriveType=3",
     &ReadLogicalDisk, true},
    {CollectionStep::kRam, u"SELECT * FROM Win32_PhysicalMemory", &ReadMemoryModule, true},
    {CollectionStep::kKeyboard, u"SELECT * FROM Win32_Keyboard", &ReadKeyboard, true},
    {CollectionStep::kHotfix, u"SELECT * FROM Win32_QuickFixEngineering WHERE Description<>''",
     &ReadHotfix, false},
}};

}  // namespace

ResultCode CollectSystemInventory(const InventorySources& sources, CollectionHost& host,
                                  SystemInventory& inventory) {
  WmiQuery wmi(sources.records);
  const auto finish = [&wmi](ResultCode code) {
    wmi.Close();
    return code;
  };

  switch (wmi.Connect(kCimNamespace)) {
    case ConnectStep::kConnected:
      break;
    case ConnectStep::kStartFailed:
      return finish(result::kComStartFailed);
    case ConnectStep::kLocatorFailed:
      return finish(result::kLocatorFailed);
    case ConnectStep::kNamespaceFailed:
      return finish(result::kNamespaceFailed);
  }
  if (host.StopWasRequested()) {
    return finish(result::kStopped);
  }

  for (const QueryStep& step : kQuerySteps) {
    host.AnnounceStep(step.step);
    wmi.Query(step.query, [&](const WmiRecord& record) { step.read(record, sources, inventory); });
    if (host.StopWasRequested()) {
      return finish(result::kStopped);
    }
    if (step.pause_after) {
      host.Pause(kStepPauseMilliseconds);
    }
  }

  host.AnnounceStep(CollectionStep::kInstalledSoftware);
  if (const ResultCode first = ReadInstalledSoftware(sources.software, inventory);
      first != result::kSuccess) {
    return finish(first);
  }
  if (const ResultCode second =
          ReadInstalledSoftware64(sources.software, sources.version, inventory);
      second != result::kSuccess && second != result::kNo64BitView) {
    return finish(second);
  }
  if (const ResultCode encryption = ReadBitLockerStatus(sources.records, inventory.LogicalDisks);
      encryption != result::kSuccess && encryption != result::kEncryptionNamespaceMissing) {
    return finish(encryption);
  }
  if (host.StopWasRequested()) {
    return finish(result::kStopped);
  }

  host.AnnounceStep(CollectionStep::kCompleted);
  return finish(result::kSuccess);
}

}  // namespace orx
