#include "bench/machine_listing.h"

#include <array>
#include <string>
#include <variant>

#include "base/wide_text.h"
#include "platform/linux/parsing/property_record.h"
#include "platform/linux/services/linux_firmware.h"
#include "platform/linux/services/linux_installed_software.h"
#include "platform/linux/services/linux_management_records.h"
#include "platform/linux/services/linux_physical_drives.h"

namespace orx::bench {
namespace {

// The properties the inventory reads, per class.
struct ClassProperties {
  std::u16string_view name_space;
  std::u16string_view class_name;
  std::array<std::u16string_view, 20> properties;
};

constexpr std::u16string_view kCimv2 = u"root\\cimv2";
constexpr std::u16string_view kEncryption = u"root\\CIMV2\\Security\\MicrosoftVolumeEncryption";

constexpr std::array kClasses = {
    ClassProperties{kCimv2,
                    u"Win32_OperatingSystem",
                    {u"Caption", u"CSDVersion", u"BuildNumber", u"Version", u"SerialNumber",
                     u"Locale", u"OSArchitecture", u"OSLanguage", u"BootDevice", u"SystemDevice",
                     u"SystemDirectory", u"SystemDrive", u"PAEEnabled"}},
    ClassProperties{
        kCimv2, u"Win32_BIOS", {u"Manufacturer", u"Version", u"SerialNumber", u"ReleaseDate"}},
    ClassProperties{
        kCimv2,
        u"Win32_ComputerSystem",
        {u"SystemType", u"Manufacturer", u"Model", u"Name", u"Domain", u"TotalPhysicalMemory"}},
    ClassProperties{kCimv2,
                    u"Win32_Processor",
                    {u"Name", u"MaxClockSpeed", u"L2CacheSize", u"NumberOfLogicalProcessors",
                     u"Architecture", u"Family", u"NumberOfCores", u"NumberOfEnabledCore"}},
    ClassProperties{kCimv2,
                    u"Win32_DiskDrive",
                    {u"Model", u"MediaType", u"CompressionMethod", u"DeviceID", u"FirmwareRevision",
                     u"InterfaceType", u"PNPDeviceID", u"SerialNumber", u"Status", u"Availability",
                     u"Partitions", u"Signature", u"Size", u"TotalSectors"}},
    ClassProperties{kCimv2,
                    u"Win32_LogicalDisk",
                    {u"Caption", u"DriveType", u"FileSystem", u"Status", u"VolumeSerialNumber",
                     u"FreeSpace", u"Size", u"VolumeDirty"}},
    ClassProperties{
        kCimv2, u"Win32_PhysicalMemory", {u"PartNumber", u"DeviceLocator", u"Capacity"}},
    ClassProperties{kCimv2, u"Win32_QuickFixEngineering", {u"HotFixID", u"Description"}},
    ClassProperties{kCimv2, u"Win32_Keyboard", {u"Caption", u"Layout"}},
    ClassProperties{kEncryption,
                    u"Win32_EncryptableVolume",
                    {u"DriveLetter", u"ProtectionStatus", u"IsVolumeInitializedForProtection"}},
};

}  // namespace

std::size_t ListMachine(const LinuxMachine& machine, std::ostream* out) {
  std::size_t items = 0;
  LinuxManagementRecords records(machine);
  for (const ClassProperties& entry : kClasses) {
    ConnectStep step = ConnectStep::kConnected;
    const auto session = records.Connect(entry.name_space, step);
    if (!session) {
      continue;
    }
    session->EnumerateClass(entry.class_name, [&](const ManagementInstance& instance) {
      ++items;
      if (out != nullptr) {
        *out << WideToUtf8(entry.class_name) << "\n";
      }
      for (const std::u16string_view property : entry.properties) {
        if (property.empty()) {
          break;
        }
        const auto value = instance.Property(property);
        if (out != nullptr) {
          *out << "  " << WideToUtf8(property) << " = " << linux_impl::DescribeValue(value) << "\n";
        }
      }
    });
  }

  LinuxInstalledSoftware software(machine.root);
  for (const SoftwareView view : {SoftwareView::kDefault, SoftwareView::kWide64}) {
    std::size_t count = 0;
    software.Enumerate(view, [&](const InstalledItem& item) {
      ++count;
      if (out != nullptr && count <= 3) {
        *out << "  " << WideToUtf8(item.identifier) << " "
             << WideToUtf8(item.display_version.value_or(u"--.--")) << "\n";
      }
    });
    items += count;
    if (out != nullptr) {
      *out << (view == SoftwareView::kDefault ? "Packages" : "Applications") << ": " << count
           << "\n";
    }
  }

  LinuxFirmware firmware(machine.root);
  const FirmwareProbe probe = firmware.ProbeEmptyVariable();
  if (out != nullptr) {
    *out << "Firmware variables: "
         << (probe == FirmwareProbe::kVariablesPresent ? "present" : "absent") << "\n";
  }

  LinuxPhysicalDrives drives(machine);
  const std::uint32_t mask = drives.LogicalDriveMask();
  for (int letter = 0; letter < 26; ++letter) {
    if ((mask & (1U << static_cast<unsigned>(letter))) == 0) {
      continue;
    }
    const std::u16string root{static_cast<char16_t>(u'A' + letter), u':', u'\\'};
    const int number = letter - 2;
    auto device = drives.OpenSmartDevice(number);
    const auto capabilities = device ? device->GetVersionCapabilities() : std::nullopt;
    ++items;
    if (out != nullptr) {
      *out << "Drive " << WideToUtf8(root) << " fixed=" << drives.IsFixedDrive(root)
           << " opened=" << (device != nullptr)
           << " smart=" << (capabilities ? std::to_string(*capabilities) : "none") << "\n";
    }
  }
  return items;
}

}  // namespace orx::bench
