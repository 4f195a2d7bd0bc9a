// Win32_DiskDrive: the fixed whole disks of /sys/block with what the udev database and
// the device's own sysfs attributes say about them, and the disk signature of sector 0.
// It sits among the devices because the status asks each drive for its own verdict.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/linux/devices/drive_verdict.h"
#include "platform/linux/readers/ata_identity_files.h"
#include "platform/linux/readers/block_devices.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

using Properties = std::map<std::string, std::string>;

std::optional<std::string> Udev(const Properties& udev, const std::string& key) {
  const auto found = udev.find(key);
  if (found == udev.end() || Trim(found->second).empty()) {
    return std::nullopt;
  }
  return std::string(Trim(found->second));
}

std::optional<std::string> NonEmpty(std::optional<std::string> value) {
  if (value && value->empty()) {
    return std::nullopt;
  }
  return value;
}

// The model as lsblk shows it: udev's encoded model keeps the blanks that ID_MODEL
// turns into underscores; sysfs is the fallback (NVMe and SCSI fill it, MMC names it).
std::optional<std::string> DiskModel(const Properties& udev,
                                     const std::filesystem::path& device_folder) {
  if (const auto encoded = Udev(udev, "ID_MODEL_ENC")) {
    const std::string decoded(Trim(DecodeUdevEscapes(*encoded)));
    if (!decoded.empty()) {
      return decoded;
    }
  }
  if (auto model = Udev(udev, "ID_MODEL")) {
    std::replace(model->begin(), model->end(), '_', ' ');
    return model;
  }
  if (auto model = NonEmpty(ReadAttribute(device_folder / "model"))) {
    return model;
  }
  return NonEmpty(ReadAttribute(device_folder / "name"));  // MMC cards name their product here
}

std::string InterfaceType(std::string_view name, std::string_view hardware_path) {
  if (name.starts_with("nvme")) {
    return "NVMe";
  }
  if (name.starts_with("vd") || hardware_path.find("/virtio") != std::string_view::npos) {
    return "VirtIO";
  }
  if (name.starts_with("mmcblk")) {
    return "MMC";
  }
  if (hardware_path.find("/ata") != std::string_view::npos) {
    return "IDE";  // Windows' word for ATA disks, SATA included
  }
  return "SCSI";
}

// SCSI disks report "running", NVMe controllers "live"; devices without a state file
// (virtio, MMC) are taken to run. A running drive that says it is failing is "Pred Fail",
// Windows' word for it.
std::string DiskStatus(const std::filesystem::path& device_folder, bool says_failing) {
  const auto state = ReadAttribute(device_folder / "state");
  if (!state || *state == "running" || *state == "live") {
    return says_failing ? "Pred Fail" : "OK";
  }
  if (*state == "offline" || *state == "dead" || *state == "deleting") {
    return "Error";
  }
  return "Degraded";
}

// The MBR disk signature (bytes 440 to 443) when sector 0 carries a boot signature.
std::optional<std::uint32_t> DiskSignature(const std::filesystem::path& node) {
  const int fd = open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return std::nullopt;
  }
  std::array<std::uint8_t, 512> sector{};
  const ssize_t got = pread(fd, sector.data(), sector.size(), 0);
  close(fd);
  if (got != static_cast<ssize_t>(sector.size()) || sector[510] != 0x55 || sector[511] != 0xAA) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(sector[440]) | (static_cast<std::uint32_t>(sector[441]) << 8U) |
         (static_cast<std::uint32_t>(sector[442]) << 16U) |
         (static_cast<std::uint32_t>(sector[443]) << 24U);
}

}  // namespace

RecordList ReadDiskDrives(const LinuxMachine& machine) {
  const BlockDevices devices(machine.root);
  RecordList records;
  for (const std::string& name : devices.FixedDisks()) {
    const std::filesystem::path folder = Below(machine.root, "/sys/block") / name;
    const std::filesystem::path device_folder = folder / "device";
    const Properties udev = devices.UdevProperties(name);
    const std::string hardware_path = devices.HardwarePath(name);
    const std::string device_path = "/dev/" + name;

    std::uint32_t partitions = 0;
    for (const std::string& entry : ListFolder(folder)) {
      if (entry.starts_with(name) && Exists(folder / entry / "partition")) {
        ++partitions;
      }
    }
    // The size attribute counts 512-byte units whatever the disk's sector size.
    const std::optional<std::uint64_t> units = ReadNumber(folder / "size");
    std::optional<std::uint64_t> bytes;
    if (units && *units <= UINT64_MAX / 512) {
      bytes = *units * 512;
    }
    std::uint64_t sector_size = ReadNumber(folder / "queue" / "logical_block_size").value_or(512);
    if (sector_size == 0 || sector_size > 65536) {
      sector_size = 512;
    }
    // Without a udev database, an ATA disk's own identify words are the full truth; the
    // SCSI attributes beside them are cut short.
    const std::optional<AtaIdentity> ata =
        Udev(udev, "ID_MODEL") ? std::nullopt : ReadAtaIdentity(device_folder);
    auto serial = Udev(udev, "ID_SERIAL_SHORT");
    if (!serial && ata) {
      serial = NonEmpty(ata->serial);
    }
    if (!serial) {
      serial = NonEmpty(ReadAttribute(device_folder / "serial"));
    }
    if (!serial) {
      serial = NonEmpty(ReadAttribute(folder / "serial"));  // virtio
    }
    auto firmware = Udev(udev, "ID_REVISION");
    if (!firmware) {
      firmware = NonEmpty(ReadAttribute(device_folder / "firmware_rev"));  // NVMe
    }
    if (!firmware && ata) {
      firmware = NonEmpty(ata->firmware);
    }
    if (!firmware) {
      firmware = NonEmpty(ReadAttribute(device_folder / "rev"));  // SCSI
    }
    auto pnp = Udev(udev, "ID_PATH");
    if (!pnp && !hardware_path.empty()) {
      pnp = hardware_path;
    }
    const auto model =
        ata ? std::optional<std::string>(ata->model) : DiskModel(udev, device_folder);
    const auto signature = DiskSignature(Below(machine.root, device_path));

    PropertyRecord record;
    record.TextOrNull(schema::DiskDrive::kModel, model)
        .TextOrNull(schema::DiskDrive::kCaption, model)
        .Text(schema::DiskDrive::kDeviceID, device_path)
        .UInt32(schema::DiskDrive::kIndex, static_cast<std::uint32_t>(records.size()))
        .Text(schema::DiskDrive::kMediaType, "Fixed hard disk media")
        .Text(schema::DiskDrive::kInterfaceType, InterfaceType(name, hardware_path))
        .TextOrNull(schema::DiskDrive::kFirmwareRevision, firmware)
        .TextOrNull(schema::DiskDrive::kSerialNumber, serial)
        .TextOrNull(schema::DiskDrive::kPNPDeviceID, pnp)
        .Text(schema::DiskDrive::kStatus,
              DiskStatus(device_folder, DriveSaysItIsFailing(machine, devices, name)))
        .UInt16(schema::DiskDrive::kAvailability, 3)  // running, full power
        .Null(schema::DiskDrive::kCompressionMethod)
        .UInt32(schema::DiskDrive::kPartitions, partitions)
        .UInt32(schema::DiskDrive::kBytesPerSector, static_cast<std::uint32_t>(sector_size))
        .UInt64OrNull(schema::DiskDrive::kSize, bytes)
        .UInt64OrNull(schema::DiskDrive::kTotalSectors,
                      bytes ? std::optional<std::uint64_t>(*bytes / sector_size) : std::nullopt);
    if (signature) {
      record.UInt32(schema::DiskDrive::kSignature, *signature);
    } else {
      record.Null(schema::DiskDrive::kSignature);
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace orx::linux_impl
