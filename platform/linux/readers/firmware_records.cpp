// Win32_BIOS from the kernel's DMI identity files and Win32_PhysicalMemory from the
// SMBIOS memory device structures.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/linux/parsing/smbios_table.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// An attribute that is present but blank is turned into nullopt, so ReadBios treats it like an
// unreadable one and the property becomes null, not an empty text.
std::optional<std::string> DmiText(const std::filesystem::path& root, std::string_view name) {
  auto value = ReadAttribute(Below(root, "/sys/class/dmi/id") / std::string(name));
  if (value && value->empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Works by scanning the three numbers, checking their shape and ranges, widening a two-digit year
// and padding the parts. Each early return hands back the trimmed input.
std::string ManagementDateOfDmiDate(std::string_view date) {
  unsigned month = 0;
  unsigned day = 0;
  unsigned year = 0;
  std::string text(Trim(date));
  int consumed = 0;
  // %n is not counted in sscanf's result, so a full match gives 3. It stores how far the scan
  // came, and comparing that with the length rejects trailing text: "03/15/2021x" matches 10 of 11
  // characters and is passed on unchanged.
  if (std::sscanf(text.c_str(), "%2u/%2u/%4u%n", &month, &day, &year, &consumed) != 3 ||
      static_cast<std::size_t>(consumed) != text.size() || month < 1 || month > 12 || day < 1 ||
      day > 31) {
    return text;
  }
  // The number alone cannot tell "21" from "0021", so the characters after the last slash are
  // counted.
  const std::size_t year_digits = text.size() - text.rfind('/') - 1;
  if (year_digits == 2) {
    // The pivot is 80: 79 becomes 2079 and 80 becomes 1980.
    year += year < 80 ? 2000 : 1900;
  } else if (year_digits != 4) {
    return text;
  }
  // Digits are written from the right over a field of zeros, so 3 at width 2 gives "03".
  const auto digits = [](unsigned value, std::size_t width) {
    std::string padded(width, '0');
    for (std::size_t i = width; i > 0 && value != 0; --i, value /= 10) {
      padded[i - 1] = static_cast<char>('0' + value % 10);
    }
    return padded;
  };
  // "03/15/2021" ends as "20210315000000.000000+000": midnight, with an offset of zero minutes
  // from UTC.
  return digits(year, 4) + digits(month, 2) + digits(day, 2) + "000000.000000+000";
}

RecordList ReadBios(const LinuxMachine& machine) {
  const std::filesystem::path& root = machine.root;
  const auto date = DmiText(root, "bios_date");
  const auto version = DmiText(root, "bios_version");
  PropertyRecord bios;
  bios.TextOrNull(schema::Bios::kManufacturer, DmiText(root, "bios_vendor"))
      .TextOrNull(schema::Bios::kVersion, version)
      .TextOrNull(schema::Bios::kSMBIOSBIOSVersion, version)
      // Readable by root only; others get the default.
      .TextOrNull(schema::Bios::kSerialNumber, DmiText(root, "product_serial"))
      .TextOrNull(schema::Bios::kReleaseDate,
                  date ? std::optional<std::string>(ManagementDateOfDmiDate(*date)) : std::nullopt);
  // The class always has its one instance, also on machines without DMI.
  RecordList records;
  records.push_back(std::move(bios));
  return records;
}

// Each installed module gives one record, and a detail the table lacks becomes null without
// dropping the module.
RecordList ReadPhysicalMemory(const LinuxMachine& machine) {
  const std::vector<std::uint8_t> table = ReadSmbiosTable(machine.root);
  RecordList records;
  for (const MemoryDevice& module : InstalledMemoryDevices(ParseSmbiosTable(table))) {
    PropertyRecord record;
    record.UInt64OrNull(schema::PhysicalMemory::kCapacity, module.capacity_bytes)
        .TextOrNull(schema::PhysicalMemory::kDeviceLocator, module.device_locator)
        .TextOrNull(schema::PhysicalMemory::kBankLabel, module.bank_locator)
        .TextOrNull(schema::PhysicalMemory::kManufacturer, module.manufacturer)
        .TextOrNull(schema::PhysicalMemory::kSerialNumber, module.serial_number)
        .TextOrNull(schema::PhysicalMemory::kPartNumber, module.part_number);
    // A speed of 0 counts as unknown and is reported as null, like a missing one.
    if (module.speed_mts && *module.speed_mts != 0) {
      record.UInt32(schema::PhysicalMemory::kSpeed, *module.speed_mts);
    } else {
      record.Null(schema::PhysicalMemory::kSpeed);
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace orx::linux_impl
