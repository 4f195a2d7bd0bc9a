#include "platform/linux/devices/command_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace orx::linux_impl {
namespace {

struct Area {
  std::mutex mutex;
  std::uint8_t* base = nullptr;
  std::size_t page = 0;
  std::size_t data_pages = 0;  // the data's length rounded up to whole pages
  bool retired = false;        // guarded by mutex
};

Area* MapArea() {
  auto* area = new Area;
  area->page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  area->data_pages = (kCommandDataCapacity + area->page - 1) / area->page * area->page;
  // The request page, the data, the sense page.
  const std::size_t length = area->page + area->data_pages + area->page;
  void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    // A process that cannot map 24 KiB cannot scan either; there is no memory to fall
    // back to that a late write could not hurt.
    std::abort();
  }
  area->base = static_cast<std::uint8_t*>(mapped);
  return area;
}

// The area each use hands out now. Areas are never destroyed or unmapped: a command
// still running on a thread that Stop left behind may use one while the process exits,
// and a retired one may still be written by its device.
struct Current {
  std::mutex mutex;
  Area* area = MapArea();
  std::size_t retired = 0;
  // Kept, never used again: their devices may still write.
  std::array<Area*, kMostRetiredAreas> retired_areas{};
};

Current& CurrentOf(CommandMemoryUse use) {
  static Current* const sg_io = new Current;
  static Current* const nvme_admin = new Current;
  return use == CommandMemoryUse::kSgIo ? *sg_io : *nvme_admin;
}

Area* CurrentArea(CommandMemoryUse use) {
  Current& current = CurrentOf(use);
  const std::scoped_lock lock(current.mutex);
  return current.area;
}

constexpr bool NotSent(int error_number) {
  return error_number == ENOTTY || error_number == EINVAL || error_number == EPERM ||
         error_number == EACCES || error_number == EBADF || error_number == EFAULT;
}

}  // namespace

bool SgIoMayEndLate(int ioctl_result, int error_number, unsigned int host_status,
                    unsigned int driver_status) {
  if (ioctl_result != 0) {
    return !NotSent(error_number);
  }
  // Sense data alone (DRIVER_SENSE) is how an answered ATA pass-through reports back.
  constexpr unsigned int kDriverSense = 0x08;
  return host_status != 0 || (driver_status & ~kDriverSense) != 0;
}

bool NvmeAdminMayEndLate(int ioctl_result, int error_number) {
  if (ioctl_result < 0) {
    return !NotSent(error_number);
  }
  // A positive result is the controller's status; type 3 (path related) includes the
  // commands the host aborted after their time-out.
  constexpr int kPathRelatedStatusType = 3;
  return ioctl_result > 0 && ((ioctl_result >> 8) & 0x7) == kPathRelatedStatusType;
}

CommandMemory::CommandMemory(CommandMemoryUse use) : use_(use) {
  // An area retired while this thread waited for it is not taken: ask again.
  for (;;) {
    Area* area = CurrentArea(use);
    std::unique_lock hold(area->mutex);
    if (area->retired) {
      continue;
    }
    hold_ = std::move(hold);
    request_ = {area->base, area->page};
    data_ = {area->base + area->page, kCommandDataCapacity};
    sense_ = {area->base + area->page + area->data_pages, area->page};
    return;
  }
}

void CommandMemory::Retire() {
  Current& current = CurrentOf(use_);
  const std::scoped_lock lock(current.mutex);
  if (current.retired >= kMostRetiredAreas || request_.data() != current.area->base) {
    return;
  }
  current.area->retired = true;
  current.retired_areas.at(current.retired++) = current.area;
  current.area = MapArea();
}

}  // namespace orx::linux_impl
