// Memory that the kernel transfers a disk command's request, data and sense into. It is
// mapped once, on the first command, page-aligned, never unmapped and never used for
// anything else, so a device or driver that writes an answer again after the ioctl has
// returned (seen once in an emulated machine: a second copy of an IDENTIFY page landing
// on the scan thread's stack) can change only this memory, never a stack or the heap.
// The caller copies the answer out while it holds the memory.
#ifndef ORX_PLATFORM_LINUX_DEVICES_COMMAND_MEMORY_H
#define ORX_PLATFORM_LINUX_DEVICES_COMMAND_MEMORY_H

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

namespace orx::linux_impl {

// Each kind of command has its own memory, so a late SG_IO answer cannot land in an
// NVMe request and the other way round.
enum class CommandMemoryUse { kSgIo, kNvmeAdmin };

// The largest answer a command may have: the NVMe Identify Controller page is 4,096
// bytes, an ATA sector 512.
inline constexpr std::size_t kCommandDataCapacity = 16384;

inline constexpr std::size_t kMostRetiredAreas = 64;

// Whether a command that ended this way may still get its answer written later. An
// ioctl refused before the command was sent (not a SCSI or NVMe device, no rights) and a
// command the device answered, well or with an error, cannot.
[[nodiscard]] bool SgIoMayEndLate(int ioctl_result, int error_number, unsigned int host_status,
                                  unsigned int driver_status);
[[nodiscard]] bool NvmeAdminMayEndLate(int ioctl_result, int error_number);

// The memory of one use, held by one command at a time: a second scan thread (one that
// Stop left inside a stage) waits until the first has copied its answer out.
class CommandMemory {
 public:
  explicit CommandMemory(CommandMemoryUse use);

  // For a command that did not end normally (timed out, aborted, refused by the host):
  // its answer may still arrive, so this memory is never handed to another command; the
  // next one gets memory of its own. Bounded: after kMostRetiredAreas the last area is
  // kept, so that a disk refusing every command cannot make the process grow without
  // end.
  void Retire();

  // A page for the request structure and the command bytes.
  [[nodiscard]] std::span<std::uint8_t> Request() const { return request_; }
  // kCommandDataCapacity bytes for the answer.
  [[nodiscard]] std::span<std::uint8_t> Data() const { return data_; }
  // A page for the sense data.
  [[nodiscard]] std::span<std::uint8_t> Sense() const { return sense_; }

 private:
  CommandMemoryUse use_;
  std::unique_lock<std::mutex> hold_;
  std::span<std::uint8_t> request_;
  std::span<std::uint8_t> data_;
  std::span<std::uint8_t> sense_;
};

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_DEVICES_COMMAND_MEMORY_H
