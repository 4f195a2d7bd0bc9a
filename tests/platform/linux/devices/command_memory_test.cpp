// The disk channels' requests lie wholly in the process-lifetime command memory, so a
// late write by a device can reach neither a stack nor the heap.
#include "platform/linux/devices/command_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "platform/linux/devices/command_requests.h"
#include "storage/ata_command.h"

namespace orx::linux_impl {
namespace {

// Addresses are compared as integers, since ordering pointers into different objects with < is
// unspecified in C++.
std::uintptr_t Address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

// Both ends are checked, so an object that starts inside the region but runs past its end fails.
// Ending exactly at the region's end is allowed.
bool Within(std::uintptr_t address, std::size_t length, std::span<std::uint8_t> region) {
  return address >= Address(region.data()) &&
         address + length <= Address(region.data()) + region.size();
}

bool PageAligned(std::span<std::uint8_t> region) {
  return Address(region.data()) % static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) == 0;
}

// Areas that only touch do not overlap: with a at 0x1000 and b at 0x2000, each 0x1000 bytes long,
// b's start is not below a's end.
bool Overlap(std::span<std::uint8_t> a, std::span<std::uint8_t> b) {
  return Address(a.data()) < Address(b.data()) + b.size() &&
         Address(b.data()) < Address(a.data()) + a.size();
}

TEST(CommandMemory, IsTheSamePageAlignedMemoryForEveryCommandAndSeparatePerUse) {
  std::span<std::uint8_t> sg_io_parts[3];
  {
    // This holder must be gone before `again` is created below, because the memory of one use has
    // a single holder at a time. The spans stay usable for comparison, as the memory outlives the
    // object.
    const CommandMemory memory(CommandMemoryUse::kSgIo);
    sg_io_parts[0] = memory.Request();
    sg_io_parts[1] = memory.Data();
    sg_io_parts[2] = memory.Sense();
    EXPECT_EQ(memory.Data().size(), kCommandDataCapacity);
  }
  const CommandMemory again(CommandMemoryUse::kSgIo);
  EXPECT_EQ(again.Request().data(), sg_io_parts[0].data());
  EXPECT_EQ(again.Data().data(), sg_io_parts[1].data());
  EXPECT_EQ(again.Sense().data(), sg_io_parts[2].data());
  // Taken while `again` still holds the SG_IO memory: the two uses do not block each other.
  const CommandMemory nvme(CommandMemoryUse::kNvmeAdmin);
  const std::span<std::uint8_t> nvme_parts[3] = {nvme.Request(), nvme.Data(), nvme.Sense()};
  for (const auto& part : sg_io_parts) {
    EXPECT_TRUE(PageAligned(part));
    for (const auto& other : nvme_parts) {
      EXPECT_TRUE(PageAligned(other));
      EXPECT_FALSE(Overlap(part, other));
    }
  }
  EXPECT_FALSE(Overlap(sg_io_parts[0], sg_io_parts[1]));
  EXPECT_FALSE(Overlap(sg_io_parts[1], sg_io_parts[2]));
  EXPECT_FALSE(Overlap(sg_io_parts[0], sg_io_parts[2]));
}

TEST(CommandMemory, SgIoRequestPointsOnlyIntoTheCommandMemory) {
  const CommandMemory memory(CommandMemoryUse::kSgIo);
  const AtaPassThroughCdb identify = BuildAtaPassThrough(IdentifyDevice());
  const sg_io_hdr_t* request = PrepareSgIo(memory, identify, 512);
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(Within(Address(request), sizeof(*request), memory.Request()));
  EXPECT_TRUE(Within(Address(request->cmdp), request->cmd_len, memory.Request()));
  // The command bytes are read back through the request's own pointer, which the check above
  // places in the command memory. So the request carries a copy and does not point at the local
  // `identify`.
  AtaPassThroughCdb sent{};
  std::copy_n(request->cmdp, sent.size(), sent.begin());
  EXPECT_EQ(sent, identify);
  EXPECT_EQ(request->dxfer_direction, SG_DXFER_FROM_DEV);
  EXPECT_EQ(request->dxfer_len, 512U);
  EXPECT_EQ(request->dxferp, memory.Data().data());
  EXPECT_EQ(request->sbp, memory.Sense().data());
  EXPECT_EQ(request->mx_sb_len, kSgIoSenseLength);

  // With a length of 0 the request must name no buffer at all. The same memory is prepared a
  // second time here, so the checks on `request` have to come before this line.
  const sg_io_hdr_t* no_data = PrepareSgIo(memory, BuildAtaPassThrough(SmartEnableOperations()), 0);
  ASSERT_NE(no_data, nullptr);
  EXPECT_EQ(no_data->dxfer_direction, SG_DXFER_NONE);
  EXPECT_EQ(no_data->dxferp, nullptr);

  // One byte more than the data area holds is refused with null, not cut down to fit.
  EXPECT_EQ(PrepareSgIo(memory, identify, kCommandDataCapacity + 1), nullptr);
}

TEST(CommandMemory, NvmeAdminRequestPointsOnlyIntoTheCommandMemory) {
  const CommandMemory memory(CommandMemoryUse::kNvmeAdmin);
  const NvmeAdminRequest identify{0x06, 0, 1};
  const nvme_admin_cmd* command = PrepareNvmeAdmin(memory, identify, 4096);
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(Within(Address(command), sizeof(*command), memory.Request()));
  // In nvme_admin_cmd the buffer address is an integer field, so it is compared with the address
  // as a number.
  EXPECT_EQ(command->addr, Address(memory.Data().data()));
  EXPECT_EQ(command->data_len, 4096U);
  EXPECT_EQ(command->opcode, 0x06);
  EXPECT_EQ(command->cdw10, 1U);
  EXPECT_EQ(PrepareNvmeAdmin(memory, identify, kCommandDataCapacity + 1), nullptr);
}

// A second scan thread must not reuse the memory while the first still waits for, or
// copies out, its answer.
TEST(CommandMemory, IsHeldByOneCommandAtATime) {
  // Atomic because the main thread reads it while the second thread may be writing it.
  std::atomic<bool> second_has_it = false;
  std::thread second;
  {
    const CommandMemory first(CommandMemoryUse::kSgIo);
    second = std::thread([&second_has_it] {
      const CommandMemory memory(CommandMemoryUse::kSgIo);
      second_has_it = true;
    });
    // Gives the second thread time to reach the constructor and block there. A thread that starts
    // late cannot make the check below fail; it only makes it prove less.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(second_has_it);
  }
  // Joined only after `first` is gone: inside the block the join would wait for a thread that
  // itself waits for `first`.
  second.join();
  EXPECT_TRUE(second_has_it);
}

// A command that timed out may still be answered: its memory is never handed out again,
// up to a bound, and a thread that waited for it gets the new memory instead.
TEST(CommandMemory, RetiredMemoryIsNeverHandedOutAgainUpToTheBound) {
  std::vector<std::uint8_t*> retired;
  std::uint8_t* waiter_got = nullptr;
  {
    // Held in an optional so that it can be destroyed by hand while the waiter is still running.
    std::optional<CommandMemory> first(std::in_place, CommandMemoryUse::kNvmeAdmin);
    std::thread waiter([&waiter_got] {
      const CommandMemory memory(CommandMemoryUse::kNvmeAdmin);
      waiter_got = memory.Data().data();
    });
    // Lets the waiter block on the current memory before that memory is retired, which is the case
    // under test.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    retired.push_back(first->Data().data());
    first->Retire();
    first.reset();  // let go while the waiter still waits on the retired memory
    // Must follow the reset, or both threads would wait for each other. The join also makes the
    // plain pointer `waiter_got` readable here without a lock.
    waiter.join();
  }
  EXPECT_NE(waiter_got, retired.front());
  // Starts at 1 because one area was retired above, so the loop brings the total to
  // kMostRetiredAreas exactly. This relies on no test before it in the same process having retired
  // memory of this use.
  for (std::size_t i = 1; i < kMostRetiredAreas; ++i) {
    CommandMemory memory(CommandMemoryUse::kNvmeAdmin);
    EXPECT_TRUE(PageAligned(memory.Data()));
    EXPECT_EQ(std::count(retired.begin(), retired.end(), memory.Data().data()), 0);
    retired.push_back(memory.Data().data());
    memory.Retire();
  }
  std::uint8_t* last = nullptr;
  {
    // With the bound reached, this is still an area not seen before, but it is the last new one:
    // the Retire below has no effect, and the next holder gets the same address.
    CommandMemory memory(CommandMemoryUse::kNvmeAdmin);
    EXPECT_EQ(std::count(retired.begin(), retired.end(), memory.Data().data()), 0);
    last = memory.Data().data();
    memory.Retire();  // past the bound: kept
  }
  const CommandMemory after(CommandMemoryUse::kNvmeAdmin);
  EXPECT_EQ(after.Data().data(), last);
}

TEST(CommandMemory, OnlyACommandThatMayStillBeAnsweredRetiresItsMemory) {
  struct SgIoCase {
    const char* what;
    int result;
    int error;
    unsigned int host_status;
    unsigned int driver_status;
    bool late;
  };
  // The result alone does not decide. A time-out can come with result 0 and show only in the host
  // or driver status, while ENOTTY and EPERM mean that no command went out. EINTR and EIO leave
  // open whether the device still answers, so they count as late.
  const SgIoCase sg_io_cases[] = {
      {"answered", 0, 0, 0, 0, false},
      {"answered with sense (CK_COND, ATA error)", 0, 0, 0, 0x08, false},
      {"not a SCSI device", -1, ENOTTY, 0, 0, false},
      {"no rights", -1, EPERM, 0, 0, false},
      {"host time-out", 0, 0, 0x03, 0, true},
      {"host soft error", 0, 0, 0x0B, 0, true},
      {"driver time-out", 0, 0, 0, 0x06, true},
      {"interrupted", -1, EINTR, 0, 0, true},
      {"input/output error", -1, EIO, 0, 0, true},
  };
  for (const SgIoCase& c : sg_io_cases) {
    EXPECT_EQ(SgIoMayEndLate(c.result, c.error, c.host_status, c.driver_status), c.late) << c.what;
  }
  // A positive result is an NVMe status and -1 points to the error number in the second argument,
  // so both forms need their own cases.
  EXPECT_FALSE(NvmeAdminMayEndLate(0, 0));
  EXPECT_FALSE(NvmeAdminMayEndLate(0x4002, 0));  // the controller's own error, answered
  EXPECT_FALSE(NvmeAdminMayEndLate(-1, ENOTTY));
  EXPECT_TRUE(NvmeAdminMayEndLate(0x371, 0));  // aborted by the host after its time-out
  EXPECT_TRUE(NvmeAdminMayEndLate(-1, EINTR));
}

}  // namespace
}  // namespace orx::linux_impl
