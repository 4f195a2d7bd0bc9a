// The first stage of a scan: the machine's snapshot, step by step, each step announced
// on screen, on the progress bar and in the report, with a stop test after each.
#include <functional>
#include <string_view>

#include "checks/precheck_engine.h"
#include "inventory/wmi_query.h"
#include "platform/physical_drives.h"

namespace orx {
namespace {

constexpr std::u16string_view kCimNamespace = u"root\\cimv2";

struct Step {
  NumberedText text;
  int progress;
  std::string_view report_line;
};

constexpr Step kSystemStep{text::kCollectSystem, 0, "\r\nCollecting System Information"};
constexpr Step kBiosStep{text::kCollectBios, 10, "\r\nCollecting BIOS Information"};
constexpr Step kOsStep{text::kCollectOs, 20, "\r\nCollecting OS Information"};
constexpr Step kCpuStep{text::kCollectCpu, 30, "\r\nCollecting CPU Information"};
constexpr Step kHardDiskStep{text::kCollectHardDisk, 40, "\r\nCollecting Hard Disk Information"};
constexpr Step kLogicalDiskStep{text::kCollectLogicalDisk, 50,
                                "\r\nCollecting Logical Disk Information"};
constexpr Step kRamStep{text::kCollectRam, 60, "\r\nCollecting RAM Information"};
constexpr Step kKeyboardStep{text::kCollectKeyboard, 70, "\r\nCollecting Keyboard Information"};
constexpr Step kHotfixStep{text::kCollectHotfix, 80, "\r\nCollecting HotFix Information"};
constexpr Step kSoftwareStep{text::kCollectSoftware, 90,
                             "\r\nCollecting Installed Software Information"};

void ReadComputerSystem(const WmiRecord& record, ComputerSystemInfo& info) {
  record.GetText(u"SystemType", info.SystemType);
  record.GetText(u"Manufacturer", info.Manufacturer);
  record.GetText(u"Model", info.Model);
  record.GetText(u"Name", info.Name);
  record.GetText(u"Domain", info.Domain);
  info.TotalPhysicalMemory = record.GetInt64(u"TotalPhysicalMemory");
}

void ReadOs(const WmiRecord& record, OsInfo& info) {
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

void ReadProcessor(const WmiRecord& record, ProcessorInfo& info) {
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
void ReadDiskDrive(const WmiRecord& record, DiskDriveInfo& disk) {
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

void ReadLogicalDisk(const WmiRecord& record, LogicalDiskInfo& volume) {
  record.GetText(u"Caption", volume.Caption);
  record.GetText(u"FileSystem", volume.FileSystem);
  record.GetText(u"Status", volume.Status);
  record.GetText(u"VolumeSerialNumber", volume.VolumeSerialNumber);
  volume.FreeSpace = record.IsText(u"FreeSpace") ? record.GetInt64(u"FreeSpace") : 0;
  volume.Size = record.IsText(u"Size") ? record.GetInt64(u"Size") : 0;
  volume.VolumeDirty = record.GetBool(u"VolumeDirty");
}

}  // namespace

orx::ResultCode PrecheckEngine::CollectInventory() {
  const auto announce = [this](const Step& step) {
    SetResult(Text(step.text));
    SetProgress(step.progress);
    ReportFile << step.report_line << kEndLine;
  };
  WmiQuery wmi(services_.records);
  const auto finish = [&](orx::ResultCode code) {
    wmi.Close();
    ResultCode = code;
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
  if (StopWasRequested()) {
    return finish(result::kStopped);
  }

  // One step: announce it, run its query, test for a stop, and pause where the step has
  // a pause. True when the collection must end because a stop was requested.
  const auto run_step = [&](const Step& step, std::u16string_view query,
                            const std::function<void(const WmiRecord&)>& read, bool pause) {
    announce(step);
    wmi.Query(query, read);
    if (StopWasRequested()) {
      return true;
    }
    if (pause) {
      Pause(1000);
    }
    return false;
  };

  if (run_step(
          kSystemStep, u"SELECT * FROM Win32_ComputerSystem",
          [&](const WmiRecord& record) { ReadComputerSystem(record, Inventory.ComputerSystem); },
          true) ||
      run_step(
          kBiosStep, u"SELECT * FROM Win32_BIOS",
          [&](const WmiRecord& record) {
            BiosInfo& bios = Inventory.Bios;
            record.GetText(u"Manufacturer", bios.Manufacturer);
            record.GetText(u"Version", bios.Version);
            record.GetText(u"SerialNumber", bios.SerialNumber);
            record.GetText(u"ReleaseDate", bios.ReleaseDate);
            bios.IsUefi = services_.firmware.DetectFirmwareMode();
            ResultCode = bios.IsUefi ? result::kUefiBootSeen : result::kLegacyBootSeen;
          },
          true) ||
      run_step(
          kOsStep, u"SELECT * FROM Win32_OperatingSystem",
          [&](const WmiRecord& record) { ReadOs(record, Inventory.Os); }, false) ||
      run_step(
          kCpuStep, u"SELECT * FROM Win32_Processor",
          [&](const WmiRecord& record) { ReadProcessor(record, Inventory.Processor); }, true) ||
      run_step(
          kHardDiskStep, u"SELECT * FROM Win32_DiskDrive WHERE MediaType LIKE 'Fixed%'",
          [&](const WmiRecord& record) {
            DiskDriveInfo disk;
            ReadDiskDrive(record, disk);
            SectorBuffer sector{};
            disk.MbrRead =
                services_.drives.ReadSectorZero(disk.DeviceID, sector) == SectorReadStatus::kRead;
            disk.Mbr = sector;
            disk.HasBootSignature = disk.Mbr[510] == 0x55 && disk.Mbr[511] == 0xAA;
            Inventory.DiskDrives.push_back(std::move(disk));
            Inventory.DiskDriveCount = static_cast<std::uint32_t>(Inventory.DiskDrives.size());
          },
          true) ||
      run_step(
          kLogicalDiskStep, u"SELECT * FROM Win32_LogicalDisk WHERE DriveType=3",
          [&](const WmiRecord& record) {
            LogicalDiskInfo volume;
            ReadLogicalDisk(record, volume);
            Inventory.LogicalDisks.push_back(std::move(volume));
            Inventory.LogicalDiskCount = static_cast<std::uint32_t>(Inventory.LogicalDisks.size());
          },
          true) ||
      run_step(
          kRamStep, u"SELECT * FROM Win32_PhysicalMemory",
          [&](const WmiRecord& record) {
            MemoryModuleInfo module;
            record.GetText(u"PartNumber", module.PartNumber);
            record.GetText(u"DeviceLocator", module.DeviceLocator);
            module.Capacity = record.GetInt64(u"Capacity");
            Inventory.MemoryModules.push_back(std::move(module));
            Inventory.MemoryModuleCount =
                static_cast<std::uint32_t>(Inventory.MemoryModules.size());
          },
          true) ||
      run_step(
          kKeyboardStep, u"SELECT * FROM Win32_Keyboard",
          [&](const WmiRecord& record) {
            record.GetText(u"Caption", Inventory.Keyboard.Caption);
            record.GetText(u"Layout", Inventory.Keyboard.Layout);
          },
          true) ||
      run_step(
          kHotfixStep, u"SELECT * FROM Win32_QuickFixEngineering WHERE Description<>''",
          [&](const WmiRecord& record) {
            std::u16string id;
            record.GetText(u"HotFixID", id);
            Inventory.HotFixIDs.push_back(std::move(id));
            Inventory.HotfixCount = static_cast<std::uint32_t>(Inventory.HotFixIDs.size());
          },
          false)) {
    return finish(result::kStopped);
  }

  announce(kSoftwareStep);
  if (const orx::ResultCode first = ReadUninstallEntries(); first != result::kSuccess) {
    return finish(first);
  }
  if (const orx::ResultCode second = ReadUninstallEntries64();
      second != result::kSuccess && second != result::kNo64BitView) {
    return finish(second);
  }
  orx::ResultCode code = QueryBitLockerStatus();
  if (code == result::kEncryptionNamespaceMissing) {
    code = result::kSuccess;
  }
  if (code != result::kSuccess) {
    return finish(code);
  }
  if (StopWasRequested()) {
    return finish(result::kStopped);
  }

  SetResult(Text(text::kCollectCompleted));
  SetProgress(100);
  return finish(result::kSuccess);
}

}  // namespace orx
