/*
 * Answers questions about block devices from sysfs and udev's data files, all looked up below
 * root_. Devices are known by their kernel name, such as sda1 or dm-0; NameOfNumber and
 * NameOfDevicePath turn other forms into that name, and the remaining lookups start from it.
 * Stacked devices are followed downwards through IsPartition, ParentDisk and Slaves, which both
 * CollectDisks and CryptBelow use for their recursive walks. Nothing is cached, so each call reads
 * the files anew and may see a device that has changed or gone.
 */
#include "platform/linux/readers/block_devices.h"

#include <algorithm>
#include <system_error>

#include "base/hex_digits.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// Device stacks are a few levels deep; the limit only guards against a looping tree.
constexpr int kMaxStackDepth = 16;

bool StartsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [name](std::string_view prefix) { return name.starts_with(prefix); });
}

// eMMC chips show their boot areas and replay-protected block as extra disks.
bool IsMmcSpecialArea(std::string_view name) {
  if (!name.starts_with("mmcblk")) {
    return false;
  }
  return name.find("boot") != std::string_view::npos || name.ends_with("rpmb");
}

}  // namespace

// Turns \x and two hex digits into one byte: "My\x20Disk" becomes "My Disk". A sequence that is
// cut short or has a non-hex digit is copied unchanged.
std::string DecodeUdevEscapes(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      const int high = HexDigitValue(text[i + 2]);
      const int low = HexDigitValue(text[i + 3]);
      if (high >= 0 && low >= 0) {
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 3;
        continue;
      }
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

BlockDevices::BlockDevices(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path BlockDevices::ClassFolder(std::string_view name) const {
  return Below(root_, "/sys/class/block") / std::string(name);
}

// Gives the link's own text without resolving it, often a relative path. Callers search it or take
// its folder names; an empty string means that there is no readable link.
std::string BlockDevices::LinkOf(const std::filesystem::path& path) const {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(path, error);
  return error ? std::string() : target.generic_string();
}

// The tests run in order and the first match decides. Virtual and hidden devices are sorted out
// before the removable test, and only what passes every test is a fixed disk.
DiskKind BlockDevices::KindOfDisk(std::string_view name) const {
  if (StartsWithAny(name, {"loop", "ram", "zram", "dm-", "md", "nbd", "drbd", "rbd"}) ||
      IsMmcSpecialArea(name)) {
    return DiskKind::kOther;
  }
  const std::filesystem::path folder = Below(root_, "/sys/block") / std::string(name);
  const std::string link = LinkOf(folder);
  if (link.find("/devices/virtual/") != std::string::npos) {
    return DiskKind::kOther;
  }
  if (ReadAttribute(folder / "hidden") == "1") {
    return DiskKind::kOther;  // a path of a multipath NVMe namespace, not a disk of its own
  }
  // A disk attached over USB counts as removable even if its own attribute says 0, because its
  // device path runs through a usb folder.
  if (StartsWithAny(name, {"sr", "fd"}) || ReadAttribute(folder / "removable") == "1" ||
      link.find("/usb") != std::string::npos) {
    return DiskKind::kRemovable;
  }
  // Asked after the removable test, so an sr0 without a disc is still kRemovable although its size
  // is 0.
  const auto sectors = ReadNumber(folder / "size");
  if (!sectors || *sectors == 0) {
    return DiskKind::kOther;  // a reader without a medium, or a device going away
  }
  return DiskKind::kFixed;
}

std::vector<std::string> BlockDevices::FixedDisks() const {
  std::vector<std::string> disks;
  for (std::string& name : ListFolder(Below(root_, "/sys/block"))) {
    if (KindOfDisk(name) == DiskKind::kFixed) {
      disks.push_back(std::move(name));
    }
  }
  std::sort(disks.begin(), disks.end(), DeviceNameLess);
  return disks;
}

// The entry for a number such as "8:1" links to the device's folder, whose last component is the
// kernel name, here sda1. The name counts only if the class folder knows it.
std::optional<std::string> BlockDevices::NameOfNumber(std::string_view major_minor) const {
  const std::string link = LinkOf(Below(root_, "/sys/dev/block") / std::string(major_minor));
  if (link.empty()) {
    return std::nullopt;
  }
  std::string name = std::filesystem::path(link).filename().string();
  if (name.empty() || !Exists(ClassFolder(name))) {
    return std::nullopt;
  }
  return name;
}

std::optional<std::string> BlockDevices::NameOfDevicePath(std::string_view device_path) const {
  if (!device_path.starts_with("/dev/")) {
    return std::nullopt;
  }
  const std::string_view rest = device_path.substr(5);
  if (rest.starts_with("mapper/")) {
    // The name after mapper/ is the mapping's own name, not the kernel's, so each dm- device is
    // asked for its dm/name. Without a match the search ends here and does not go on to the links
    // below.
    const std::string_view mapped = rest.substr(7);
    for (const std::string& name : ListFolder(Below(root_, "/sys/block"))) {
      if (name.starts_with("dm-") && ReadAttribute(ClassFolder(name) / "dm" / "name") == mapped) {
        return name;
      }
    }
    return std::nullopt;
  }
  if (!rest.empty() && rest.find('/') == std::string_view::npos && Exists(ClassFolder(rest))) {
    return std::string(rest);
  }
  // Links such as /dev/disk/by-uuid/... or /dev/vg/lv point at the kernel's node.
  const std::string link = LinkOf(Below(root_, device_path));
  if (!link.empty()) {
    // One link step is followed and only its last component is used: "../../sda1" gives sda1. A
    // link to another link is found only if that last component is itself a kernel name.
    const std::string name = std::filesystem::path(link).filename().string();
    if (!name.empty() && Exists(ClassFolder(name))) {
      return name;
    }
  }
  return std::nullopt;
}

bool BlockDevices::IsPartition(std::string_view name) const {
  return Exists(ClassFolder(name) / "partition");
}

std::optional<std::string> BlockDevices::ParentDisk(std::string_view partition) const {
  // A partition's sysfs folder sits inside its disk's folder.
  const std::string link = LinkOf(ClassFolder(partition));
  if (!link.empty()) {
    const std::filesystem::path parent = std::filesystem::path(link).parent_path();
    std::string name = parent.filename().string();
    // For a whole disk the folder above can be a plain "block" folder, which is no device; this
    // check rejects it.
    if (!name.empty() && Exists(ClassFolder(name))) {
      return name;
    }
  }
  // Without the link, undo the kernel's naming: sda1 -> sda, nvme0n1p2 -> nvme0n1.
  std::string name(partition);
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') {
    name.pop_back();
  }
  // The p is a separator only after a digit: nvme0n1p2 is now nvme0n1p and loses it, while sdp1 is
  // now sdp and keeps its p.
  if (name.size() > 1 && name.back() == 'p' && name[name.size() - 2] >= '0' &&
      name[name.size() - 2] <= '9') {
    name.pop_back();
  }
  // An unchanged name had no trailing digits, so it is not a partition name and has no parent.
  if (name.empty() || name == partition || !Exists(ClassFolder(name))) {
    return std::nullopt;
  }
  return name;
}

std::vector<std::string> BlockDevices::Slaves(std::string_view name) const {
  return ListFolder(ClassFolder(name) / "slaves");
}

// Goes down to the devices that rest on nothing else and gathers them in `disks`, shared by the
// whole recursion. For an md0 built from sda1 and sdb1 the result is sda and sdb.
void BlockDevices::CollectDisks(std::string_view name, int depth,
                                std::vector<std::string>& disks) const {
  if (depth > kMaxStackDepth) {
    return;
  }
  // Must come before the look at the slaves: a partition without slaves would otherwise be listed
  // as a disk itself. If its parent is not found, it adds nothing.
  if (IsPartition(name)) {
    if (const auto parent = ParentDisk(name)) {
      CollectDisks(*parent, depth + 1, disks);
    }
    return;
  }
  const std::vector<std::string> slaves = Slaves(name);
  if (slaves.empty()) {
    // Several paths can lead to the same disk, for instance two partitions of it in one volume; it
    // is listed once, in the order of first discovery.
    if (std::find(disks.begin(), disks.end(), name) == disks.end()) {
      disks.emplace_back(name);
    }
    return;
  }
  for (const std::string& slave : slaves) {
    CollectDisks(slave, depth + 1, disks);
  }
}

std::vector<std::string> BlockDevices::UnderlyingDisks(std::string_view name) const {
  std::vector<std::string> disks;
  CollectDisks(name, 0, disks);
  return disks;
}

// Takes the same way down as CollectDisks but stops at the first crypt mapping. A logical volume
// dm-1 whose slave dm-0 has a CRYPT- uuid gives true. Past the depth limit the answer is false.
bool BlockDevices::CryptBelow(std::string_view name, int depth) const {
  if (depth > kMaxStackDepth) {
    return false;
  }
  const auto uuid = ReadAttribute(ClassFolder(name) / "dm" / "uuid");
  if (uuid && uuid->starts_with("CRYPT-")) {
    return true;
  }
  if (IsPartition(name)) {
    const auto parent = ParentDisk(name);
    return parent && CryptBelow(*parent, depth + 1);
  }
  const std::vector<std::string> slaves = Slaves(name);
  return std::any_of(slaves.begin(), slaves.end(),
                     [&](const std::string& slave) { return CryptBelow(slave, depth + 1); });
}

bool BlockDevices::IsOnCryptMapping(std::string_view name) const { return CryptBelow(name, 0); }

// Device-mapper devices get their /dev/mapper name, which NameOfDevicePath can turn back into
// dm-N; others get /dev/ and the kernel name.
std::string BlockDevices::DevicePath(std::string_view name) const {
  const auto mapped = ReadAttribute(ClassFolder(name) / "dm" / "name");
  if (mapped && !mapped->empty()) {
    return "/dev/mapper/" + *mapped;
  }
  return "/dev/" + std::string(name);
}

// Returns "major:minor", or an empty string when the attribute cannot be read, which
// UdevProperties takes as no such device.
std::string BlockDevices::Number(std::string_view name) const {
  return ReadAttribute(ClassFolder(name) / "dev").value_or(std::string());
}

// Cuts the sysfs link down to the hardware part: "../devices/pci0000:00/ata1/host0/block/sda"
// gives "pci0000:00/ata1/host0". A link without "devices/" gives an empty string.
std::string BlockDevices::HardwarePath(std::string_view disk) const {
  std::string link = LinkOf(Below(root_, "/sys/block") / std::string(disk));
  const std::string_view marker = "devices/";
  const std::size_t start = link.find(marker);
  if (start == std::string::npos) {
    return {};
  }
  link.erase(0, start + marker.size());
  // SCSI and virtio disks sit in a block/ folder of their device, NVMe namespaces
  // directly in their controller's folder.
  for (const std::string_view folder : {"/block/", "/"}) {
    // The longer "/block/" ending is tried first, since "/" would match as well and leave "/block"
    // at the end of the path.
    std::string tail(folder);
    tail += disk;
    if (link.ends_with(tail)) {
      link.erase(link.size() - tail.size());
      break;
    }
  }
  return link;
}

std::map<std::string, std::string> BlockDevices::UdevProperties(std::string_view name) const {
  std::map<std::string, std::string> properties;
  const std::string number = Number(name);
  if (number.empty()) {
    return properties;
  }
  // udev names the file for a block device after its number, so 8:0 is read from b8:0.
  const auto text = ReadFileText(Below(root_, "/run/udev/data") / ("b" + number));
  if (!text) {
    return properties;
  }
  ForEachLine(*text, [&](std::string_view line) {
    if (!line.starts_with("E:")) {
      return;
    }
    line.remove_prefix(2);
    // Only the first '=' separates, so later ones stay in the value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return;
    }
    // A repeated key keeps its last value. Values are stored as they stand in the file;
    // DecodeUdevEscapes is not applied here.
    properties[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
  });
  return properties;
}

}  // namespace orx::linux_impl
