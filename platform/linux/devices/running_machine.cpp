// The running machine: the real root folder, statvfs, SG_IO and NVMe admin commands.
#include <sys/statvfs.h>

#include "platform/linux/linux_machine.h"

namespace orx {
namespace {

class StatvfsMeter final : public VolumeSpaceMeter {
 public:
  [[nodiscard]] std::optional<VolumeSpace> Measure(
      const std::filesystem::path& mount_point) const override {
    struct statvfs figures {};
    if (statvfs(mount_point.c_str(), &figures) != 0) {
      return std::nullopt;
    }
    // Block counts are in f_frsize units; f_bsize stands in when that is 0. With a unit of 4096,
    // 1000 blocks give 4,096,000 bytes.
    const std::uint64_t unit = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
    // f_bavail leaves out the blocks reserved for privileged users, so total minus this figure can
    // exceed the space really used.
    return VolumeSpace{static_cast<std::uint64_t>(figures.f_blocks) * unit,
                       static_cast<std::uint64_t>(figures.f_bavail) * unit};
  }
};

}  // namespace

std::shared_ptr<const VolumeSpaceMeter> MakeStatvfsMeter() {
  return std::make_shared<StatvfsMeter>();
}

LinuxMachine RunningMachine() {
  return {"/", MakeStatvfsMeter(), MakeSgIoOpener(), MakeNvmeIoctlOpener()};
}

}  // namespace orx
