/*
 * Reads the management classes, the software views, the firmware probe and the drive letters in
 * turn. The reads are the same with or without `out`; a null `out` only drops the text, so a timed
 * quiet run still does the work. One running total takes in class instances, installed items and
 * drive letters, but not the firmware probe.
 */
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
#include "platform/management_schema.h"

namespace orx::bench {

std::size_t ListMachine(const LinuxMachine& machine, std::ostream* out) {
  std::size_t items = 0;
  LinuxManagementRecords records(machine);
  for (const schema::ClassEntry& entry : schema::kClasses) {
    ConnectStep step = ConnectStep::kConnected;
    const auto session = records.Connect(entry.name_space, step);
    // A namespace that gives no session costs only its own classes; the listing goes on with the
    // next entry.
    if (!session) {
      continue;
    }
    session->EnumerateClass(entry.name, [&](const ManagementInstance& instance) {
      ++items;
      if (out != nullptr) {
        *out << WideToUtf8(entry.name) << "\n";
      }
      for (std::size_t i = 0; i < entry.property_count; ++i) {
        const std::u16string_view property = entry.properties[i].name;
        // Read even when nothing is printed, so that fetching each property is part of the
        // measured work.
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
      // Only the first three items of a view are printed, but all of them are counted.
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
    // Bit 0 stands for A:, so a mask of 0b1100 lists C: and D:.
    if ((mask & (1U << static_cast<unsigned>(letter))) == 0) {
      continue;
    }
    const std::u16string root{static_cast<char16_t>(u'A' + letter), u':', u'\\'};
    // The device number follows from the letter: C: gives 0 and D: gives 1, while A: and B: give
    // negative numbers.
    const int number = letter - 2;
    auto device = drives.OpenAtaDevice(number);
    // The device may be null, so it is tested before it is asked.
    const bool takes_smart = device && device->TakesSmartCommands();
    ++items;
    if (out != nullptr) {
      *out << "Drive " << WideToUtf8(root) << " fixed=" << drives.IsFixedDrive(root)
           << " opened=" << (device != nullptr) << " smart=" << (takes_smart ? "yes" : "no")
           << "\n";
    }
  }
  return items;
}

}  // namespace orx::bench
