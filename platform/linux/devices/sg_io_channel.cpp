// The SG_IO ioctl behind the ATA pass-through channel. The ioctl needs a real disk, so
// the command building, the judging of answers (ata_pass_through.cpp) and the request's
// place in the command memory have tests, the ioctl itself not.
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/linux/devices/command_memory.h"
#include "platform/linux/devices/command_requests.h"
#include "platform/linux/parsing/ata_pass_through.h"

namespace orx {
namespace linux_impl {
namespace {

// A disk that does not answer within this time is treated as refusing the command, so
// a hanging drive delays the scan but never stops it.
constexpr unsigned int kSgIoTimeoutMs = 15000;

}  // namespace

sg_io_hdr_t* PrepareSgIo(const CommandMemory& memory, const AtaPassThroughCdb& cdb,
                         std::size_t data_length) {
  if (data_length > memory.Data().size()) {
    return nullptr;
  }
  const std::span<std::uint8_t> place = memory.Request();
  std::memset(place.data(), 0, place.size());
  auto* request = new (place.data()) sg_io_hdr_t{};
  std::uint8_t* command = place.data() + sizeof(sg_io_hdr_t);
  std::memcpy(command, cdb.data(), cdb.size());
  std::memset(memory.Sense().data(), 0, memory.Sense().size());
  request->interface_id = 'S';
  request->cmd_len = static_cast<unsigned char>(cdb.size());
  request->cmdp = command;
  request->mx_sb_len = static_cast<unsigned char>(kSgIoSenseLength);
  request->sbp = memory.Sense().data();
  request->timeout = kSgIoTimeoutMs;
  if (data_length == 0) {
    request->dxfer_direction = SG_DXFER_NONE;
  } else {
    request->dxfer_direction = SG_DXFER_FROM_DEV;
    request->dxfer_len = static_cast<unsigned int>(data_length);
    request->dxferp = memory.Data().data();
  }
  return request;
}

}  // namespace linux_impl

namespace {

class SgIoChannel final : public AtaPassThroughChannel {
 public:
  explicit SgIoChannel(int fd) : fd_(fd) {}
  ~SgIoChannel() override { close(fd_); }
  SgIoChannel(const SgIoChannel&) = delete;
  SgIoChannel& operator=(const SgIoChannel&) = delete;

  bool Execute(const AtaPassThroughCdb& cdb, std::span<std::uint8_t> data_in) override {
    Sense sense{};
    const std::optional<PassThroughOutcome> outcome = Send(cdb, data_in, sense);
    return outcome && PassThroughSucceeded(*outcome);
  }

  std::optional<AtaLbaRegisters> ExecuteReturningRegisters(const AtaPassThroughCdb& cdb) override {
    Sense sense{};
    const std::optional<PassThroughOutcome> outcome = Send(cdb, {}, sense);
    if (!outcome || !PassThroughSucceeded(*outcome)) {
      return std::nullopt;
    }
    return ReturnedLbaRegisters(outcome->sense);
  }

 private:
  using Sense = std::array<std::uint8_t, linux_impl::kSgIoSenseLength>;

  // Nothing when the ioctl itself failed: not a SCSI device (NVMe, virtio) or the
  // device went away. The answer and the sense are copied out of the command memory
  // before it is let go.
  std::optional<PassThroughOutcome> Send(const AtaPassThroughCdb& cdb,
                                         std::span<std::uint8_t> data_in, Sense& sense) {
    linux_impl::CommandMemory memory(linux_impl::CommandMemoryUse::kSgIo);
    sg_io_hdr_t* request = linux_impl::PrepareSgIo(memory, cdb, data_in.size());
    if (request == nullptr) {
      return std::nullopt;
    }
    const int result = ioctl(fd_, SG_IO, request);
    if (linux_impl::SgIoMayEndLate(result, errno, request->host_status, request->driver_status)) {
      memory.Retire();
    }
    if (result != 0) {
      return std::nullopt;
    }
    std::copy_n(memory.Data().begin(), data_in.size(), data_in.begin());
    const std::size_t written = std::min<std::size_t>(request->sb_len_wr, sense.size());
    std::copy_n(memory.Sense().begin(), written, sense.begin());
    return PassThroughOutcome{request->status, request->host_status, request->driver_status,
                              std::span<const std::uint8_t>(sense.data(), written)};
  }

  int fd_;
};

class SgIoOpener final : public AtaPassThroughOpener {
 public:
  std::unique_ptr<AtaPassThroughChannel> Open(const std::filesystem::path& device) override {
    // Read-only: SG_IO needs no write access for a process with CAP_SYS_RAWIO, and the
    // scan must never be able to write to a disk.
    const int fd = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      return nullptr;
    }
    return std::make_unique<SgIoChannel>(fd);
  }
};

}  // namespace

std::shared_ptr<AtaPassThroughOpener> MakeSgIoOpener() { return std::make_shared<SgIoOpener>(); }

}  // namespace orx
