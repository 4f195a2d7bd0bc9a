// The machine the Linux layer reads: a root folder ("/" on the running machine, a fixture
// tree in the tests) and the few operations that need a real mounted path or device
// (statvfs, SG_IO, NVMe admin commands), each behind a small interface.
#ifndef ORX_PLATFORM_LINUX_LINUX_MACHINE_H
#define ORX_PLATFORM_LINUX_LINUX_MACHINE_H

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/linux/parsing/ata_pass_through.h"
#include "platform/linux/parsing/nvme_admin.h"

namespace orx {

struct VolumeSpace {
  std::uint64_t size_bytes = 0;
  std::uint64_t available_bytes = 0;  // free space an ordinary user may fill
};

class VolumeSpaceMeter {
 public:
  virtual ~VolumeSpaceMeter() = default;
  // Nothing when the file system cannot be measured.
  [[nodiscard]] virtual std::optional<VolumeSpace> Measure(
      const std::filesystem::path& mount_point) const = 0;
};

// statvfs on the mount point.
[[nodiscard]] std::shared_ptr<const VolumeSpaceMeter> MakeStatvfsMeter();

struct LinuxMachine {
  std::filesystem::path root = "/";
  std::shared_ptr<const VolumeSpaceMeter> volume_space;  // null: sizes unknown
  std::shared_ptr<AtaPassThroughOpener> ata;             // null: no drive takes SMART
  std::shared_ptr<NvmeAdminOpener> nvme;                 // null: no NVMe health data
};

// The machine the program runs on.
[[nodiscard]] LinuxMachine RunningMachine();

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_LINUX_MACHINE_H
