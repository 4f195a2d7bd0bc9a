/*
 * Turns the kernel's mount table into a list of volumes, one per block device. ParseMountInfo
 * splits and decodes the lines; ListLocalVolumes then resolves each mount to a device through
 * BlockDevices, merges repeated mounts of a device and drops those whose disks are of an unwanted
 * kind. FindVolume searches the finished list.
 */
#include "platform/linux/parsing/local_volumes.h"

#include <algorithm>
#include <cstddef>

#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') {
      ++i;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') {
      ++i;
    }
    if (i > start) {
      fields.push_back(line.substr(start, i - start));
    }
  }
  return fields;
}

// Counts slashes: "/home" is 1 and "/mnt/usb" is 2. The root is special-cased to 0, as its own
// slash would otherwise tie it with "/home".
std::size_t Depth(std::string_view mount_point) {
  return mount_point == "/"
             ? 0
             : static_cast<std::size_t>(std::count(mount_point.begin(), mount_point.end(), '/'));
}

}  // namespace

// For \040 the value is 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits
// after it is kept as it is. Decoded characters are not read again, so \134040 yields the text
// \040 and not a blank.
std::string DecodeMountEscapes(std::string_view field) {
  std::string decoded;
  decoded.reserve(field.size());
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      decoded.push_back(static_cast<char>(value & 0xFF));
      i += 3;
    } else {
      decoded.push_back(field[i]);
    }
  }
  return decoded;
}

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  ForEachLine(text, [&](std::string_view line) {
    const std::vector<std::string_view> fields = SplitBlanks(line);
    // id, parent, major:minor, root, mount point, options, optional fields..., "-",
    // file system, source, super options
    const auto separator = std::find(fields.begin(), fields.end(), std::string_view("-"));
    // Six fields must precede the separator and two follow it. The number of optional fields
    // varies, so the file system and source can only be found relative to the "-".
    if (fields.size() < 6 || separator == fields.end() || separator - fields.begin() < 6 ||
        fields.end() - separator < 3) {
      return;
    }
    MountEntry entry;
    entry.device_number = std::string(fields[2]);
    // Decoded only after the split; a decoded blank in a path would otherwise cut the field in
    // two.
    entry.root = DecodeMountEscapes(fields[3]);
    entry.mount_point = DecodeMountEscapes(fields[4]);
    entry.file_system = DecodeMountEscapes(separator[1]);
    entry.source = DecodeMountEscapes(separator[2]);
    entries.push_back(std::move(entry));
  });
  return entries;
}

std::vector<LocalVolume> ListLocalVolumes(const BlockDevices& devices) {
  std::vector<LocalVolume> volumes;
  const auto text = ReadFileText(Below(devices.Root(), "/proc/self/mountinfo"), 16U << 20U);
  if (!text) {
    return volumes;
  }
  for (const MountEntry& mount : ParseMountInfo(*text)) {
    // File systems such as btrfs report an anonymous device number (major 0); their
    // source names the block device instead.
    std::optional<std::string> device;
    if (!mount.device_number.starts_with("0:")) {
      device = devices.NameOfNumber(mount.device_number);
    }
    if (!device) {
      // Also tried when a real device number is not known to `devices`.
      device = devices.NameOfDevicePath(mount.source);
    }
    if (!device) {
      continue;
    }
    const auto same = std::find_if(volumes.begin(), volumes.end(),
                                   [&](const LocalVolume& v) { return v.device == *device; });
    if (same != volumes.end()) {
      // Only the mount point is replaced; the volume keeps its place in the list and its other
      // fields. At equal depth the earlier mount stays.
      if (Depth(mount.mount_point) < Depth(same->mount_point)) {
        same->mount_point = mount.mount_point;
      }
      continue;
    }
    bool listed = true;
    bool removable = false;
    const std::vector<std::string> disks = devices.UnderlyingDisks(*device);
    // A device may rest on several disks: one disk of kind kOther excludes the volume, and one
    // removable disk marks all of it removable.
    for (const std::string& disk : disks) {
      const DiskKind kind = devices.KindOfDisk(disk);
      listed = listed && kind != DiskKind::kOther;
      removable = removable || kind == DiskKind::kRemovable;
    }
    // With no underlying disks the loop never runs and `listed` stays true, so the empty case
    // needs its own test.
    if (!listed || disks.empty()) {
      continue;
    }
    volumes.push_back({*device, mount.mount_point, mount.file_system, removable});
  }
  return volumes;
}

// The result points into `volumes` and is valid only while that vector lives unchanged. The match
// is by exact text, so "/home/" does not find "/home".
const LocalVolume* FindVolume(const std::vector<LocalVolume>& volumes,
                              std::string_view mount_point) {
  const auto found = std::find_if(volumes.begin(), volumes.end(), [&](const LocalVolume& v) {
    return v.mount_point == mount_point;
  });
  return found == volumes.end() ? nullptr : &*found;
}

}  // namespace orx::linux_impl
