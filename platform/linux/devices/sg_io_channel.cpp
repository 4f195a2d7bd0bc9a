// The SG_IO ioctl behind the ATA pass-through channel. It needs a real disk, so only the
// command building and the judging of answers (ata_pass_through.cpp) have tests.
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/linux/parsing/ata_pass_through.h"

namespace orx {
namespace {

// A disk that does not answer within this time is treated as refusing the command, so
// a hanging drive delays the scan but never stops it.
constexpr unsigned int kCommandTimeoutMs = 15000;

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
  using Sense = std::array<std::uint8_t, 32>;

  // Nothing when the ioctl itself failed: not a SCSI device (NVMe, virtio) or the
  // device went away.
  std::optional<PassThroughOutcome> Send(const AtaPassThroughCdb& cdb,
                                         std::span<std::uint8_t> data_in, Sense& sense) {
    AtaPassThroughCdb command = cdb;
    sg_io_hdr_t request{};
    request.interface_id = 'S';
    request.cmd_len = static_cast<unsigned char>(command.size());
    request.cmdp = command.data();
    request.mx_sb_len = static_cast<unsigned char>(sense.size());
    request.sbp = sense.data();
    request.timeout = kCommandTimeoutMs;
    if (data_in.empty()) {
      request.dxfer_direction = SG_DXFER_NONE;
    } else {
      request.dxfer_direction = SG_DXFER_FROM_DEV;
      request.dxfer_len = static_cast<unsigned int>(data_in.size());
      request.dxferp = data_in.data();
    }
    if (ioctl(fd_, SG_IO, &request) != 0) {
      return std::nullopt;
    }
    const std::size_t written = std::min<std::size_t>(request.sb_len_wr, sense.size());
    return PassThroughOutcome{request.status, request.host_status, request.driver_status,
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
