/*
 * Builds the machine's snapshot by running a fixed table of management queries, each with a reader
 * function that copies the returned records into the shared inventory. Installed programs and
 * volume encryption follow, outside the table. The order matters at the end, because the
 * encryption step looks up volumes that the logical disk query has added. The host is told of each
 * table step before it runs and asked about stopping after it, and every exit closes the
 * connection first.
 */
#include "inventory/collect_inventory.h"

#include <array>
#include <string_view>

#include "inventory/bitlocker_status.h"
#include "inventory/installed_software.h"
#include "inventory/wmi_query.h"

namespace orx {
namespace {

// Seven of the nine table steps ask for this pause, so a full run requests 7000 ms in all.
constexpr int kStepPauseMilliseconds = 1000;
// The signature takes bytes 510 and 511, the last two of a 512-byte sector.
constexpr std::size_t kBootSignatureOffset = 510;
constexpr std::uint8_t kBootSignatureFirst = 0x55;
constexpr std::uint8_t kBootSignatureSecond = 0xAA;
// The drive type of a local fixed volume; removable, network and optical volumes have
// other types.
constexpr std::uint32_t kLocalDiskDriveType = 3;

void ReadComputerSystem(const WmiRecord& record, const InventorySources& /*sources*/,
                        SystemInventory& inventory) {
  ComputerSystemInfo& info = inventory.ComputerSystem;
  // Get has two forms here: text is written into the second argument, while numbers and flags come
  // back as the return value.
  record.Get(schema::ComputerSystem::kSystemType, info.SystemType);
  record.Get(schema::ComputerSystem::kManufacturer, info.Manufacturer);
  record.Get(schema::ComputerSystem::kModel, info.Model);
  record.Get(schema::ComputerSystem::kName, info.Name);
  record.Get(schema::ComputerSystem::kDomain, info.Domain);
  info.TotalPhysicalMemory = record.Get(schema::ComputerSystem::kTotalPhysicalMemory);
}

void ReadBios(const WmiRecord& record, const InventorySources& sources,
              SystemInventory& inventory) {
  BiosInfo& bios = inventory.Bios;
  record.Get(schema::Bios::kManufacturer, bios.Manufacturer);
  record.Get(schema::Bios::kVersion, bios.Version);
  record.Get(schema::Bios::kSerialNumber, bios.SerialNumber);
  record.Get(schema::Bios::kReleaseDate, bios.ReleaseDate);
  // Asked once per BIOS record, so a machine that reports no BIOS is never probed.
  bios.IsUefi = sources.firmware.DetectFirmwareMode();
}

void ReadOs(const WmiRecord& record, const InventorySources& /*sources*/,
            SystemInventory& inventory) {
  OsInfo& info = inventory.Os;
  record.Get(schema::OperatingSystem::kCaption, info.Caption);
  record.Get(schema::OperatingSystem::kCSDVersion, info.CSDVersion);
  record.Get(schema::OperatingSystem::kBuildNumber, info.BuildNumber);
  record.Get(schema::OperatingSystem::kVersion, info.Version);
  record.Get(schema::OperatingSystem::kSerialNumber, info.SerialNumber);
  record.Get(schema::OperatingSystem::kLocale, info.Locale);
  record.Get(schema::OperatingSystem::kOSArchitecture, info.OSArchitecture);
  info.OSLanguage = record.Get(schema::OperatingSystem::kOSLanguage);
  record.Get(schema::OperatingSystem::kBootDevice, info.BootDevice);
  record.Get(schema::OperatingSystem::kSystemDevice, info.SystemDevice);
  record.Get(schema::OperatingSystem::kSystemDirectory, info.SystemDirectory);
  record.Get(schema::OperatingSystem::kSystemDrive, info.SystemDrive);
  info.PAEEnabled = record.Get(schema::OperatingSystem::kPAEEnabled);
}

void ReadProcessor(const WmiRecord& record, const InventorySources& /*sources*/,
                   SystemInventory& inventory) {
  // There is one processor entry, and its numbers are assigned, not added up: two records with 8
  // cores each leave NumberOfCores at 8.
  ProcessorInfo& info = inventory.Processor;
  record.Get(schema::Processor::kName, info.Name);
  info.MaxClockSpeed = record.Get(schema::Processor::kMaxClockSpeed);
  info.L2CacheSize = record.Get(schema::Processor::kL2CacheSize);
  info.NumberOfLogicalProcessors = record.Get(schema::Processor::kNumberOfLogicalProcessors);
  info.Architecture = record.Get(schema::Processor::kArchitecture);
  info.Family = record.Get(schema::Processor::kFamily);
  info.NumberOfCores = record.Get(schema::Processor::kNumberOfCores);
  info.NumberOfEnabledCore = record.Get(schema::Processor::kNumberOfEnabledCore);
}

// Fields whose text the collection carries as it reads it; the disk's serial number,
// compression method, the volume status, the OS service pack and the module part number
// are shown in the report, so an administrator gets what the system says.
void ReadDiskDriveFields(const WmiRecord& record, DiskDriveInfo& disk) {
  record.Get(schema::DiskDrive::kModel, disk.Model);
  record.Get(schema::DiskDrive::kCompressionMethod, disk.CompressionMethod);
  // ReadDiskDrive opens the drive by this identifier, so it has to be filled before the sector
  // read.
  record.Get(schema::DiskDrive::kDeviceID, disk.DeviceID);
  record.Get(schema::DiskDrive::kFirmwareRevision, disk.FirmwareRevision);
  record.Get(schema::DiskDrive::kInterfaceType, disk.InterfaceType);
  record.Get(schema::DiskDrive::kPNPDeviceID, disk.PNPDeviceID);
  record.Get(schema::DiskDrive::kSerialNumber, disk.SerialNumber);
  record.Get(schema::DiskDrive::kStatus, disk.Status);
  disk.Availability = record.Get(schema::DiskDrive::kAvailability);
  disk.Partitions = record.Get(schema::DiskDrive::kPartitions);
  disk.Signature = record.Get(schema::DiskDrive::kSignature);
  disk.Size = record.Get(schema::DiskDrive::kSize);
  disk.TotalSectors = record.Get(schema::DiskDrive::kTotalSectors);
}

void ReadLogicalDiskFields(const WmiRecord& record, LogicalDiskInfo& volume) {
  record.Get(schema::LogicalDisk::kCaption, volume.Caption);
  record.Get(schema::LogicalDisk::kFileSystem, volume.FileSystem);
  record.Get(schema::LogicalDisk::kStatus, volume.Status);
  record.Get(schema::LogicalDisk::kVolumeSerialNumber, volume.VolumeSerialNumber);
  // WMI delivers 64-bit sizes as text, so a value in any other form, such as a missing one, is
  // taken as 0. A volume that reports no size therefore still enters the inventory, with 0 bytes.
  volume.FreeSpace = record.IsText(schema::LogicalDisk::kFreeSpace)
                         ? record.Get(schema::LogicalDisk::kFreeSpace)
                         : 0;
  volume.Size =
      record.IsText(schema::LogicalDisk::kSize) ? record.Get(schema::LogicalDisk::kSize) : 0;
  volume.VolumeDirty = record.Get(schema::LogicalDisk::kVolumeDirty);
}

// Adds one disk per record, even when its first sector cannot be read; MbrRead tells the two cases
// apart.
void ReadDiskDrive(const WmiRecord& record, const InventorySources& sources,
                   SystemInventory& inventory) {
  DiskDriveInfo disk;
  ReadDiskDriveFields(record, disk);
  // Zeroed first, so a failed read that leaves the buffer untouched yields no boot signature.
  SectorBuffer sector{};
  disk.MbrRead = sources.drives.ReadSectorZero(disk.DeviceID, sector) == SectorReadStatus::kRead;
  disk.Mbr = sector;
  // Both bytes must match in this order, 0x55 and then 0xAA. This is tested whatever the read
  // result was, so look at MbrRead before drawing conclusions from a false value.
  disk.HasBootSignature = disk.Mbr[kBootSignatureOffset] == kBootSignatureFirst &&
                          disk.Mbr[kBootSignatureOffset + 1] == kBootSignatureSecond;
  inventory.DiskDrives.push_back(std::move(disk));
  // Taken from the list's size after each addition, so count and list stay equal even if the query
  // stops halfway. The other list readers do the same.
  inventory.DiskDriveCount = static_cast<std::uint32_t>(inventory.DiskDrives.size());
}

void ReadLogicalDisk(const WmiRecord& record, const InventorySources& /*sources*/,
                     SystemInventory& inventory) {
  LogicalDiskInfo volume;
  ReadLogicalDiskFields(record, volume);
  // The encryption step later finds this entry by its caption.
  inventory.LogicalDisks.push_back(std::move(volume));
  inventory.LogicalDiskCount = static_cast<std::uint32_t>(inventory.LogicalDisks.size());
}

void ReadMemoryModule(const WmiRecord& record, const InventorySources& /*sources*/,
                      SystemInventory& inventory) {
  MemoryModuleInfo module;
  record.Get(schema::PhysicalMemory::kPartNumber, module.PartNumber);
  record.Get(schema::PhysicalMemory::kDeviceLocator, module.DeviceLocator);
  // Capacity is kept per module; no total is formed here.
  module.Capacity = record.Get(schema::PhysicalMemory::kCapacity);
  inventory.MemoryModules.push_back(std::move(module));
  inventory.MemoryModuleCount = static_cast<std::uint32_t>(inventory.MemoryModules.size());
}

void ReadKeyboard(const WmiRecord& record, const InventorySources& /*sources*/,
                  SystemInventory& inventory) {
  // Like the processor, the keyboard has a single entry, so several records all write to the same
  // two fields.
  record.Get(schema::Keyboard::kCaption, inventory.Keyboard.Caption);
  record.Get(schema::Keyboard::kLayout, inventory.Keyboard.Layout);
}

void ReadHotfix(const WmiRecord& record, const InventorySources& /*sources*/,
                SystemInventory& inventory) {
  std::u16string id;
  record.Get(schema::QuickFixEngineering::kHotFixID, id);
  // The identifier is appended as read, with no test for duplicates or empty text. The query's
  // filter looks at the description, not at this field.
  inventory.HotFixIDs.push_back(std::move(id));
  inventory.HotfixCount = static_cast<std::uint32_t>(inventory.HotFixIDs.size());
}

// One management query of the collection: the step it belongs to, the query, what each
// returned record adds to the inventory, and whether the step ends with a pause.
struct QueryStep {
  CollectionStep step;
  std::u16string_view class_name;
  // An empty initializer in the table means that no condition is given.
  RecordFilter filter;
  // A plain function pointer is enough because readers keep no state of their own; whatever they
  // need comes in through the arguments. All readers share this signature, which is why some leave
  // `sources` unnamed.
  void (*read)(const WmiRecord& record, const InventorySources& sources,
               SystemInventory& inventory);
  bool pause_after;
};

// Steps run and are announced in this order. The array size must match the rows: an extra row does
// not compile, but a missing one would leave a zeroed entry whose null `read` would be called for
// a record. Hard disks are limited to media types starting with "Fixed" and volumes to local fixed
// ones, so removable media stay out of both lists.
constexpr std::array<QueryStep, 9> kQuerySteps{{
    {CollectionStep::kSystem, schema::ComputerSystem::kClass, {}, &ReadComputerSystem, true},
    {CollectionStep::kBios, schema::Bios::kClass, {}, &ReadBios, true},
    {CollectionStep::kOs, schema::OperatingSystem::kClass, {}, &ReadOs, false},
    {CollectionStep::kCpu, schema::Processor::kClass, {}, &ReadProcessor, true},
    {CollectionStep::kHardDisk, schema::DiskDrive::kClass,
     TextStartsWith{schema::DiskDrive::kMediaType, u"Fixed"}, &ReadDiskDrive, true},
    {CollectionStep::kLogicalDisk, schema::LogicalDisk::kClass,
     UInt32Equals{schema::LogicalDisk::kDriveType, kLocalDiskDriveType}, &ReadLogicalDisk, true},
    {CollectionStep::kRam, schema::PhysicalMemory::kClass, {}, &ReadMemoryModule, true},
    {CollectionStep::kKeyboard, schema::Keyboard::kClass, {}, &ReadKeyboard, true},
    {CollectionStep::kHotfix, schema::QuickFixEngineering::kClass,
     TextNotEmpty{schema::QuickFixEngineering::kDescription}, &ReadHotfix, false},
}};

}  // namespace

ResultCode CollectSystemInventory(const InventorySources& sources, CollectionHost& host,
                                  SystemInventory& inventory) {
  WmiQuery wmi(sources.records);
  // Every return after this point goes through here, so the connection is closed on failure, stop
  // and success alike.
  const auto finish = [&wmi](ResultCode code) {
    wmi.Close();
    return code;
  };

  // No step has been announced yet when one of these failures returns, and the inventory is
  // untouched.
  switch (wmi.Connect(schema::kCimv2Namespace)) {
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
    wmi.Query(step.class_name, step.filter,
              [&](const WmiRecord& record) { step.read(record, sources, inventory); });
    // Tested before the pause, so a stop requested during the query does not wait another second.
    // One requested during the pause is seen only after the next query.
    if (host.StopWasRequested()) {
      return finish(result::kStopped);
    }
    if (step.pause_after) {
      host.Pause(kStepPauseMilliseconds);
    }
  }

  host.AnnounceStep(CollectionStep::kInstalledSoftware);
  // This listing is mandatory: any code but success ends the collection, keeping what the queries
  // have gathered.
  if (const ResultCode first = ReadInstalledSoftware(sources.software, inventory);
      first != result::kSuccess) {
    return finish(first);
  }
  // The 64-bit listing is optional only in one respect: a system without that view continues,
  // while other failures end the run.
  if (const ResultCode second =
          ReadInstalledSoftware64(sources.software, sources.version, inventory);
      second != result::kSuccess && second != result::kNo64BitView) {
    return finish(second);
  }
  // Runs after the table because it needs the filled LogicalDisks. It opens its own query object
  // on the same record source while this function's connection is still open. A missing encryption
  // namespace is accepted, and the volumes then keep their initial status.
  if (const ResultCode encryption = ReadBitLockerStatus(sources.records, inventory.LogicalDisks);
      encryption != result::kSuccess && encryption != result::kEncryptionNamespaceMissing) {
    return finish(encryption);
  }
  // The only stop test since the table ended, so a request made while programs are being listed
  // takes effect here, after the encryption query.
  if (host.StopWasRequested()) {
    return finish(result::kStopped);
  }

  // Announced on full success only; a stopped or failed run never reports this step.
  host.AnnounceStep(CollectionStep::kCompleted);
  return finish(result::kSuccess);
}

}  // namespace orx
