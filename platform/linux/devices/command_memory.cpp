#include "platform/linux/devices/command_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace orx::linux_impl {
namespace {

struct Area {
  std::mutex mutex;
  std::uint8_t* base = nullptr;
  std::size_t page = 0;
  std::size_t data_pages = 0;  // the data's length rounded up to whole pages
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

// Never destroyed: a command still running on a thread that Stop left behind may use it
// while the process exits, and the mapping must outlive any write the device makes.
Area& AreaOf(CommandMemoryUse use) {
  static Area* const sg_io = MapArea();
  static Area* const nvme_admin = MapArea();
  return use == CommandMemoryUse::kSgIo ? *sg_io : *nvme_admin;
}

}  // namespace

CommandMemory::CommandMemory(CommandMemoryUse use) {
  Area& area = AreaOf(use);
  hold_ = std::unique_lock(area.mutex);
  request_ = {area.base, area.page};
  data_ = {area.base + area.page, kCommandDataCapacity};
  sense_ = {area.base + area.page + area.data_pages, area.page};
}

}  // namespace orx::linux_impl
