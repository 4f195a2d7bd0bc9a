// Raw drive access: fixed disks presented as drive letters, sector 0, SMART through
// ATA pass-through and NVMe admin commands to the controllers.
#include "platform/linux/services/linux_physical_drives.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/ascii_case.h"
#include "base/wide_text.h"
#include "platform/linux/linux_machine.h"
#include "platform/linux/readers/block_devices.h"
#include "platform/linux/readers/nvme_controller.h"
#include "platform/linux/readers/system_files.h"

namespace orx {
namespace {

constexpr int kFirstLetterBit = 2;  // C:
constexpr int kLetterCount = 26;

// "C:\", "C:" or "c:" to the disk index 0; nothing for other texts.
std::optional<int> DiskIndexOfRoot(std::u16string_view root) {
  if (root.size() < 2 || root[1] != u':') {
    return std::nullopt;
  }
  const char16_t letter = AsciiUpper(root[0]);
  if (letter < u'A' || letter > u'Z') {
    return std::nullopt;
  }
  return static_cast<int>(letter - u'A') - kFirstLetterBit;
}

}  // namespace

LinuxPhysicalDrives::LinuxPhysicalDrives(LinuxMachine machine) : machine_(std::move(machine)) {}

std::uint32_t LinuxPhysicalDrives::LogicalDriveMask() const {
  const std::size_t disks = linux_impl::BlockDevices(machine_.root).FixedDisks().size();
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < disks && kFirstLetterBit + i < kLetterCount; ++i) {
    mask |= 1U << (kFirstLetterBit + i);
  }
  return mask;
}

bool LinuxPhysicalDrives::IsFixedDrive(std::u16string_view root) const {
  const auto index = DiskIndexOfRoot(root);
  if (!index || *index < 0) {
    return false;
  }
  return static_cast<std::size_t>(*index) <
         linux_impl::BlockDevices(machine_.root).FixedDisks().size();
}

std::unique_ptr<AtaDevice> LinuxPhysicalDrives::OpenAtaDevice(int number) {
  const std::vector<std::string> disks = linux_impl::BlockDevices(machine_.root).FixedDisks();
  if (number < 0 || static_cast<std::size_t>(number) >= disks.size()) {
    return nullptr;
  }
  const std::string& name = disks[static_cast<std::size_t>(number)];
  const std::filesystem::path node = linux_impl::Below(machine_.root, "/dev/" + name);
  // Only the SCSI disk driver (which serves SATA disks through libata) translates ATA
  // pass-through; NVMe (whose health comes from OpenNvmeDevice), virtio and MMC disks
  // are opened but report no SMART capability.
  if (!name.starts_with("sd") || !machine_.ata) {
    if (!linux_impl::Exists(node)) {
      return nullptr;
    }
    return MakeAtaDevice(nullptr);
  }
  auto channel = machine_.ata->Open(node);
  if (!channel) {
    return nullptr;
  }
  return MakeAtaDevice(std::move(channel));
}

std::unique_ptr<NvmeDevice> LinuxPhysicalDrives::OpenNvmeDevice(int number) {
  const linux_impl::BlockDevices devices(machine_.root);
  const std::vector<std::string> disks = devices.FixedDisks();
  if (!machine_.nvme || number < 0 || static_cast<std::size_t>(number) >= disks.size()) {
    return nullptr;
  }
  const auto controller =
      linux_impl::NvmeControllerOf(devices, disks[static_cast<std::size_t>(number)]);
  if (!controller) {
    return nullptr;
  }
  return MakeNvmeDevice(
      machine_.nvme->Open(linux_impl::Below(machine_.root, "/dev/" + *controller)));
}

SectorReadStatus LinuxPhysicalDrives::ReadSectorZero(std::u16string_view device_path,
                                                     SectorBuffer& destination) {
  const std::string path = WideToUtf8(device_path);
  if (path.empty()) {
    return SectorReadStatus::kOpenFailed;
  }
  const std::filesystem::path node = linux_impl::Below(machine_.root, path);
  // Non-blocking, so that a path naming a FIFO cannot hold the scan; block devices and
  // files read the same either way.
  const int fd = open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return SectorReadStatus::kOpenFailed;
  }
  if (lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return SectorReadStatus::kSeekFailed;
  }
  SectorBuffer sector{};
  std::size_t filled = 0;
  while (filled < sector.size()) {
    const ssize_t got = read(fd, sector.data() + filled, sector.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  close(fd);
  if (filled != sector.size()) {
    return SectorReadStatus::kIncomplete;
  }
  destination = sector;
  return SectorReadStatus::kRead;
}

}  // namespace orx
