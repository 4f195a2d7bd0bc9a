// One snapshot of the machine, taken before the first check runs. Field names are those
// of the management properties they hold.
#ifndef ORX_INVENTORY_SYSTEM_INVENTORY_H
#define ORX_INVENTORY_SYSTEM_INVENTORY_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orx {

struct OsInfo {
  std::u16string Caption;
  std::u16string CSDVersion;
  std::u16string BuildNumber;
  std::u16string Version;
  std::u16string SerialNumber;
  std::u16string Locale;
  std::u16string OSArchitecture;
  std::uint32_t OSLanguage = 0;
  std::u16string BootDevice;
  std::u16string SystemDevice;
  std::u16string SystemDirectory;
  std::u16string SystemDrive;
  bool PAEEnabled = false;
};

struct BiosInfo {
  std::u16string Manufacturer;
  std::u16string Version;
  std::u16string SerialNumber;
  std::u16string ReleaseDate;
  bool IsUefi = false;
};

struct ComputerSystemInfo {
  std::u16string SystemType;
  std::u16string Manufacturer;
  std::u16string Model;
  std::u16string Name;
  std::u16string Domain;
  std::int64_t TotalPhysicalMemory = 0;
};

struct ProcessorInfo {
  std::u16string Name;
  std::uint32_t MaxClockSpeed = 0;
  std::uint32_t L2CacheSize = 0;
  std::uint32_t NumberOfLogicalProcessors = 0;
  std::uint32_t Architecture = 0;
  std::uint32_t Family = 0;
  std::uint32_t NumberOfCores = 0;
  std::uint32_t NumberOfEnabledCore = 0;
};

struct DiskDriveInfo {
  std::u16string Model;
  std::u16string DiskVendor;  // never filled
  std::u16string DiskSize;    // never filled
  std::u16string DiskType;    // never filled
  std::u16string CompressionMethod;
  std::u16string DeviceID;
  std::u16string FirmwareRevision;
  std::u16string InterfaceType;
  std::u16string PNPDeviceID;
  std::u16string SerialNumber;
  std::u16string Status;
  bool HasBootSignature = false;
  // False when sector 0 could not be read (no rights, a failing disk): Mbr is then all
  // zero and says nothing about the boot code.
  bool MbrRead = false;
  std::array<std::uint8_t, 512> Mbr{};
  std::uint16_t Availability = 0;
  std::uint32_t BytesPerSector = 0;  // never filled
  std::uint32_t Partitions = 0;
  std::uint32_t Signature = 0;
  std::int64_t Size = 0;
  std::int64_t TotalSectors = 0;
};

struct LogicalDiskInfo {
  std::u16string Caption;
  std::u16string FileSystem;
  std::u16string Status;
  std::u16string VolumeSerialNumber;
  std::int64_t FreeSpace = 0;
  std::int64_t Size = 0;
  bool VolumeDirty = false;
  std::uint32_t BitLockerProtectionStatus = 0;
};

struct MemoryModuleInfo {
  std::u16string PartNumber;
  std::u16string DeviceLocator;
  std::int64_t Capacity = 0;
};

struct SoftwareEntry {
  std::u16string DisplayName;
  std::u16string DisplayVersion;
  std::u16string Publisher;
  // False for software the platform does not list (see InstalledItem): judged by the
  // checks, not shown, not counted.
  bool Listed = true;
};

struct KeyboardInfo {
  std::u16string Caption;
  std::u16string Layout;
};

struct SystemInventory {
  OsInfo Os;
  BiosInfo Bios;
  ComputerSystemInfo ComputerSystem;
  ProcessorInfo Processor;
  std::uint32_t DiskDriveCount = 0;
  std::vector<DiskDriveInfo> DiskDrives;
  std::uint32_t LogicalDiskCount = 0;
  std::vector<LogicalDiskInfo> LogicalDisks;
  std::uint32_t MemoryModuleCount = 0;
  std::vector<MemoryModuleInfo> MemoryModules;
  std::uint32_t HotfixCount = 0;
  std::vector<std::u16string> HotFixIDs;
  std::uint32_t InstalledSoftwareCount = 0;
  std::vector<SoftwareEntry> InstalledSoftware;
  KeyboardInfo Keyboard;
};

// One fixed drive as the drive scan found it, with what its SMART data said.
struct PhysicalDriveInfo {
  std::u16string RootPath;
  std::uint8_t DriveNumber = 0;
  bool SmartEnabled = false;
  std::u16string SmartModel;
  std::u16string SmartFirmware;
  std::uint32_t Temperature = 0;
  std::int64_t PowerOnHours = 0;
  std::int64_t ReallocatedSectors = 0;
};

}  // namespace orx

#endif  // ORX_INVENTORY_SYSTEM_INVENTORY_H
