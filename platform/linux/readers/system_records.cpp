// Win32_OperatingSystem and Win32_ComputerSystem: os-release, the kernel's identity,
// the locale, the DMI identity (or the device tree on boards without DMI) and meminfo.
#include <optional>
#include <string>

#include "platform/linux/parsing/locale_language.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/local_volumes.h"
#include "platform/linux/readers/system_files.h"
#include "platform/linux/readers/system_locale.h"

namespace orx::linux_impl {
namespace {

// The second place is tried only when the first cannot be read; an empty /etc/os-release still
// counts as found.
std::optional<std::string> OsReleaseText(const std::filesystem::path& root) {
  auto text = ReadFileText(Below(root, "/etc/os-release"));
  if (!text) {
    text = ReadFileText(Below(root, "/usr/lib/os-release"));
  }
  return text;
}

// Prefers the ready-made PRETTY_NAME. Without it the caption is put together from two keys: NAME
// "Example" and VERSION "1.2" give "Example 1.2".
std::string OsCaption(const std::optional<std::string>& os_release) {
  if (!os_release) {
    return "Linux";
  }
  if (auto pretty = AssignedValue(*os_release, "PRETTY_NAME"); pretty && !pretty->empty()) {
    return *pretty;
  }
  std::string caption = AssignedValue(*os_release, "NAME").value_or("Linux");
  if (const auto version = AssignedValue(*os_release, "VERSION")) {
    caption += " " + *version;
  }
  return caption;
}

// Looks for a whole word in the "flags" lines, so a longer flag that merely contains the text does
// not match. An unreadable cpuinfo, or one without such lines, gives false.
bool CpuHasFlag(const std::filesystem::path& root, std::string_view flag) {
  const auto cpuinfo = ReadFileText(Below(root, "/proc/cpuinfo"), 4U << 20U);
  if (!cpuinfo) {
    return false;
  }
  bool found = false;
  ForEachLine(*cpuinfo, [&](std::string_view line) {
    // Returning from the callback ends only this line, so `found` is what makes the remaining
    // lines pass without work.
    if (found || !line.starts_with("flags")) {
      return;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return;
    }
    std::string_view flags = line.substr(colon + 1);
    while (!flags.empty()) {
      flags = Trim(flags);
      const std::size_t end = flags.find(' ');
      if (flags.substr(0, end) == flag) {
        found = true;
        return;
      }
      // The rest still starts with the blank, which the next Trim removes; at the last word it
      // becomes empty and ends the loop.
      flags = end == std::string_view::npos ? std::string_view() : flags.substr(end);
    }
  });
  return found;
}

// The device shown for a mount point, as findmnt names it.
std::optional<std::string> DeviceOfMount(const BlockDevices& devices,
                                         const std::vector<LocalVolume>& volumes,
                                         std::initializer_list<std::string_view> mount_points) {
  // The order of the list is the priority: the first mount point with a volume decides, and the
  // later ones are not looked at.
  for (const std::string_view mount_point : mount_points) {
    if (const LocalVolume* volume = FindVolume(volumes, mount_point)) {
      return devices.DevicePath(volume->device);
    }
  }
  return std::nullopt;
}

// Asks the running kernel first and falls back to the configured name when that is missing or
// empty. A returned name is never empty.
std::optional<std::string> HostName(const std::filesystem::path& root) {
  auto name = ReadAttribute(Below(root, "/proc/sys/kernel/hostname"));
  if (!name || name->empty()) {
    name = ReadAttribute(Below(root, "/etc/hostname"));
  }
  if (!name || name->empty()) {
    return std::nullopt;
  }
  return name;
}

// The DNS domain: from a fully qualified host name, else from the /etc/hosts line that
// gives this host a fully qualified name. Empty when the machine has none.
std::string DomainOf(const std::filesystem::path& root, const std::string& host) {
  const std::size_t dot = host.find('.');
  if (dot != std::string::npos) {
    // Splits at the first dot: "pc.example.org" gives "example.org", and /etc/hosts is not read.
    return host.substr(dot + 1);
  }
  const auto hosts = ReadFileText(Below(root, "/etc/hosts"));
  if (!hosts || host.empty()) {
    return {};
  }
  std::string domain;
  // The dot belongs to the prefix so that host "pc" matches "pc.example.org" but not
  // "pc2.example.org".
  const std::string prefix = host + ".";
  ForEachLine(*hosts, [&](std::string_view line) {
    // Drops a trailing comment; without a '#' the whole line stays.
    line = line.substr(0, line.find('#'));
    // The first matching line wins, and the lines after it are skipped.
    if (!domain.empty()) {
      return;
    }
    std::vector<std::string_view> names;
    while (!(line = Trim(line)).empty()) {
      const std::size_t end = line.find_first_of(" \t");
      names.push_back(line.substr(0, end));
      line = end == std::string_view::npos ? std::string_view() : line.substr(end);
    }
    // names[0] is the address.
    for (std::size_t i = 1; i < names.size(); ++i) {
      // The size test rejects a bare "pc.", which would leave an empty domain.
      if (names[i].starts_with(prefix) && names[i].size() > prefix.size()) {
        domain = std::string(names[i].substr(prefix.size()));
        return;
      }
    }
  });
  return domain;
}

// Device-tree strings end in a zero byte.
std::optional<std::string> DeviceTreeText(const std::filesystem::path& root,
                                          std::string_view node) {
  auto text = ReadFileText(Below(root, "/sys/firmware/devicetree/base") / std::string(node));
  if (!text) {
    return std::nullopt;
  }
  // Cuts at the first zero byte, or keeps the full text when there is none, as find then returns
  // the largest size. "compatible" holds several strings one after another, so only its first one
  // remains.
  text->resize(std::min(text->size(), text->find('\0')));
  std::string trimmed(Trim(*text));
  if (trimmed.empty()) {
    return std::nullopt;
  }
  return trimmed;
}

// An empty attribute counts as absent, which lets ReadComputerSystem turn to the device tree and
// otherwise leaves the property null.
std::optional<std::string> DmiText(const std::filesystem::path& root, std::string_view name) {
  auto value = ReadAttribute(Below(root, "/sys/class/dmi/id") / std::string(name));
  if (value && value->empty()) {
    return std::nullopt;
  }
  return value;
}

// A machine whose architecture code has no case here is described by its own kernel name.
std::string SystemType(std::string_view machine) {
  switch (ProcessorArchitectureCode(machine)) {
    case 9:
      return "x64-based PC";
    case 0:
      return "X86-based PC";
    case 12:
      return "ARM64-based PC";
    case 5:
      return "ARM-based PC";
    default:
      return std::string(machine) + "-based PC";
  }
}

// "MemTotal: 16384000 kB" gives 16384000 * 1024 = 16777216000 bytes. Nothing when the line is
// missing or its number does not parse.
std::optional<std::uint64_t> MemTotalBytes(const std::filesystem::path& root) {
  const auto meminfo = ReadFileText(Below(root, "/proc/meminfo"));
  if (!meminfo) {
    return std::nullopt;
  }
  std::optional<std::uint64_t> bytes;
  ForEachLine(*meminfo, [&](std::string_view line) {
    if (bytes || !line.starts_with("MemTotal:")) {
      return;
    }
    // 9 is the length of "MemTotal:".
    line = Trim(line.substr(9));
    if (line.ends_with("kB")) {
      line = Trim(line.substr(0, line.size() - 2));
    }
    // The bound is the largest count of kilobytes whose product with 1024 still fits in 64 bits.
    if (const auto kib = ParseDecimal(line); kib && *kib <= UINT64_MAX / 1024) {
      bytes = *kib * 1024;
    }
  });
  return bytes;
}

}  // namespace

// Gathers the sources first and then writes a single record. The locale is read once and serves
// both the locale name and the language code, so the two cannot disagree.
RecordList ReadOperatingSystem(const LinuxMachine& machine) {
  const std::filesystem::path& root = machine.root;
  const auto os_release = OsReleaseText(root);
  const std::string machine_name = KernelMachine(root);
  const std::string locale = SystemLocaleName(root);
  const BlockDevices devices(root);
  // Listed once and used for both the system device and the boot device below.
  const std::vector<LocalVolume> volumes = ListLocalVolumes(devices);
  auto machine_id = ReadAttribute(Below(root, "/etc/machine-id"));
  // The D-Bus copy of the machine ID is the fallback when /etc/machine-id is missing or empty.
  if (!machine_id || machine_id->empty()) {
    machine_id = ReadAttribute(Below(root, "/var/lib/dbus/machine-id"));
  }

  PropertyRecord os;
  // The architecture is told from the kernel's machine name: x86_64 and aarch64 contain "64",
  // while s390x is a 64-bit machine without it and needs its own test. The boot device takes the
  // root file system as its last choice.
  os.Text(schema::OperatingSystem::kCaption, OsCaption(os_release))
      .Null(schema::OperatingSystem::kCSDVersion)
      .TextOrNull(schema::OperatingSystem::kBuildNumber,
                  ReadAttribute(Below(root, "/proc/sys/kernel/osrelease")))
      .TextOrNull(schema::OperatingSystem::kVersion,
                  os_release ? AssignedValue(*os_release, "VERSION_ID") : std::nullopt)
      .TextOrNull(schema::OperatingSystem::kSerialNumber, machine_id)
      .Text(schema::OperatingSystem::kLocale, locale)
      .Text(schema::OperatingSystem::kOSArchitecture,
            machine_name.find("64") != std::string::npos || machine_name == "s390x" ? "64-bit"
                                                                                    : "32-bit")
      .UInt32(schema::OperatingSystem::kOSLanguage, LanguageCodeOfLocale(locale))
      .TextOrNull(schema::OperatingSystem::kSystemDevice, DeviceOfMount(devices, volumes, {"/"}))
      .TextOrNull(schema::OperatingSystem::kBootDevice,
                  DeviceOfMount(devices, volumes, {"/boot", "/boot/efi", "/efi", "/"}))
      .Text(schema::OperatingSystem::kSystemDirectory, "/usr/bin")
      .Text(schema::OperatingSystem::kSystemDrive, "/")
      .Bool(schema::OperatingSystem::kPAEEnabled, CpuHasFlag(root, "pae"))
      .UInt16(schema::OperatingSystem::kOSType, 36);  // the management model's code for Linux
  RecordList records;
  records.push_back(std::move(os));
  return records;
}

// Writes a single record in which a value that no source gives stays null, except the domain,
// which is then an empty text.
RecordList ReadComputerSystem(const LinuxMachine& machine) {
  const std::filesystem::path& root = machine.root;
  const auto host = HostName(root);
  std::optional<std::string> short_name;
  if (host) {
    // The name is cut at the first dot, "pc.example.org" to "pc"; DomainOf gets the full name
    // because it needs the part behind the dot.
    short_name = host->substr(0, host->find('.'));
  }
  auto manufacturer = DmiText(root, "sys_vendor");
  auto model = DmiText(root, "product_name");
  if (!model) {
    // Boards without DMI describe themselves in the device tree: "vendor,board" pairs.
    model = DeviceTreeText(root, "model");
    // A manufacturer found in DMI is kept even when the model comes from the device tree.
    if (!manufacturer) {
      if (const auto compatible = DeviceTreeText(root, "compatible")) {
        const std::size_t comma = compatible->find(',');
        // "vendor,board" gives "vendor". Without a comma, or with nothing before it, the
        // manufacturer stays null.
        if (comma != std::string::npos && comma > 0) {
          manufacturer = compatible->substr(0, comma);
        }
      }
    }
  }
  PropertyRecord system;
  system.Text(schema::ComputerSystem::kSystemType, SystemType(KernelMachine(root)))
      .TextOrNull(schema::ComputerSystem::kManufacturer, manufacturer)
      .TextOrNull(schema::ComputerSystem::kModel, model)
      .TextOrNull(schema::ComputerSystem::kName, short_name)
      .Text(schema::ComputerSystem::kDomain, host ? DomainOf(root, *host) : std::string())
      .UInt64OrNull(schema::ComputerSystem::kTotalPhysicalMemory, MemTotalBytes(root));
  RecordList records;
  records.push_back(std::move(system));
  return records;
}

}  // namespace orx::linux_impl
