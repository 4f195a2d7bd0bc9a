#include "platform/linux/parsing/ata_pass_through.h"

#include <algorithm>

namespace orx {
namespace {

constexpr std::uint8_t kAtaPassThrough16 = 0x85;
// Byte 1: the protocol in bits 4..1.
constexpr std::uint8_t kProtocolNonData = 3U << 1U;
constexpr std::uint8_t kProtocolPioDataIn = 4U << 1U;
// Byte 2 for a data-in command: the transfer goes to the host (T_DIR), is counted in
// blocks (BYTE_BLOCK), and the count stands in the sector count field (T_LENGTH = 2).
constexpr std::uint8_t kTransferFromDiskInSectors = 0x08U | 0x04U | 0x02U;

constexpr std::uint8_t kCheckCondition = 0x02;
constexpr std::uint16_t kDriverSense = 0x08;  // the driver only says that sense is there
constexpr std::uint8_t kRecoveredError = 0x01;
constexpr std::uint8_t kAtaReturnDescriptor = 0x09;
constexpr std::uint8_t kAtaStatusError = 0x01;

constexpr std::uint8_t kCheckConditionRequest = 0x20;  // byte 2: CK_COND

// Where the returned registers stand in the two sense formats.
constexpr std::size_t kDescriptorsStart = 8;
constexpr std::size_t kDescriptorLengthByte = 7;
constexpr std::size_t kReturnDescriptorSize = 14;
constexpr std::size_t kReturnDescriptorLbaMid = 9;    // LBA 15:8, low byte of the pair
constexpr std::size_t kReturnDescriptorLbaHigh = 11;  // LBA 23:16
constexpr std::size_t kFixedSenseLbaMid = 10;
constexpr std::size_t kFixedSenseLbaHigh = 11;
constexpr std::size_t kFixedSenseAsc = 12;
constexpr std::size_t kFixedSenseAscq = 13;
constexpr std::size_t kDescriptorSenseAsc = 2;
constexpr std::size_t kDescriptorSenseAscq = 3;
constexpr std::uint8_t kInformationAvailableAscq = 0x1D;  // with ASC 00h

bool IsDescriptorFormat(std::span<const std::uint8_t> sense) {
  const std::uint8_t response = sense[0] & 0x7FU;
  return response == 0x72 || response == 0x73;
}

// The offset of the ATA status return descriptor inside descriptor-format sense.
std::optional<std::size_t> ReturnDescriptor(std::span<const std::uint8_t> sense) {
  const std::size_t end =
      std::min<std::size_t>(sense.size(), kDescriptorsStart + sense[kDescriptorLengthByte]);
  std::size_t position = kDescriptorsStart;
  while (position + 2 <= end) {
    if (sense[position] == kAtaReturnDescriptor && position + kReturnDescriptorSize <= end) {
      return position;
    }
    position += 2U + sense[position + 1];
  }
  return std::nullopt;
}

class PassThroughAtaDevice final : public AtaDevice {
 public:
  explicit PassThroughAtaDevice(std::unique_ptr<AtaPassThroughChannel> channel)
      : channel_(std::move(channel)) {}

  bool TakesSmartCommands() override { return Execute(IdentifyDevice()).has_value(); }

  std::optional<AtaReply> Execute(const AtaCommand& command) override {
    if (!channel_) {
      return std::nullopt;
    }
    const AtaPassThroughCdb cdb = BuildAtaPassThrough(command);
    AtaReply reply;
    switch (command.answer) {
      case AtaAnswer::kNone:
        if (!channel_->Execute(cdb, {})) {
          return std::nullopt;
        }
        return reply;
      case AtaAnswer::kSectorFromDrive:
        if (!channel_->Execute(cdb, reply.sector)) {
          return std::nullopt;
        }
        return reply;
      case AtaAnswer::kReturnedRegisters:
        if (const std::optional<AtaLbaRegisters> registers =
                channel_->ExecuteReturningRegisters(cdb)) {
          reply.registers = *registers;
          return reply;
        }
        return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  std::unique_ptr<AtaPassThroughChannel> channel_;  // null: the disk speaks no ATA
};

}  // namespace

std::unique_ptr<AtaDevice> MakeAtaDevice(std::unique_ptr<AtaPassThroughChannel> channel) {
  return std::make_unique<PassThroughAtaDevice>(std::move(channel));
}

AtaPassThroughCdb BuildAtaPassThrough(const AtaCommand& command) {
  AtaPassThroughCdb cdb{};
  cdb[0] = kAtaPassThrough16;
  if (command.answer == AtaAnswer::kSectorFromDrive) {
    cdb[1] = kProtocolPioDataIn;
    cdb[2] = kTransferFromDiskInSectors;
  } else {
    cdb[1] = kProtocolNonData;
    cdb[2] = command.answer == AtaAnswer::kReturnedRegisters ? kCheckConditionRequest : 0;
  }
  // 28-bit commands: the low byte of each register pair, the high bytes stay 0.
  const AtaRegisters& registers = command.registers;
  cdb[4] = registers.features;
  cdb[6] = registers.sector_count;
  cdb[8] = registers.lba_low;
  cdb[10] = registers.lba_mid;
  cdb[12] = registers.lba_high;
  cdb[13] = registers.device;
  cdb[14] = registers.command;
  return cdb;
}

std::optional<AtaLbaRegisters> ReturnedLbaRegisters(std::span<const std::uint8_t> sense) {
  if (sense.size() < kDescriptorsStart) {
    return std::nullopt;
  }
  if (IsDescriptorFormat(sense)) {
    if (sense[kDescriptorSenseAsc] != 0 ||
        sense[kDescriptorSenseAscq] != kInformationAvailableAscq) {
      return std::nullopt;
    }
    const std::optional<std::size_t> descriptor = ReturnDescriptor(sense);
    if (!descriptor) {
      return std::nullopt;
    }
    return AtaLbaRegisters{sense[*descriptor + kReturnDescriptorLbaMid],
                           sense[*descriptor + kReturnDescriptorLbaHigh]};
  }
  if (sense.size() <= kFixedSenseAscq || sense[kFixedSenseAsc] != 0 ||
      sense[kFixedSenseAscq] != kInformationAvailableAscq) {
    return std::nullopt;
  }
  return AtaLbaRegisters{sense[kFixedSenseLbaMid], sense[kFixedSenseLbaHigh]};
}

bool PassThroughSucceeded(const PassThroughOutcome& outcome) {
  if (outcome.host_status != 0 || (outcome.driver_status & ~kDriverSense) != 0) {
    return false;
  }
  if (outcome.scsi_status == 0) {
    return true;
  }
  if (outcome.scsi_status != kCheckCondition || outcome.sense.size() < 8) {
    return false;
  }
  const std::span<const std::uint8_t> sense = outcome.sense;
  if (!IsDescriptorFormat(sense)) {
    // Fixed-format sense: only the "information available" answer is a success.
    if (sense.size() < 14) {
      return false;
    }
    return (sense[2] & 0x0FU) == kRecoveredError && sense[12] == 0x00 && sense[13] == 0x1D &&
           (sense[3] & kAtaStatusError) == 0;
  }
  if ((sense[1] & 0x0FU) != kRecoveredError || sense[2] != 0x00 || sense[3] != 0x1D) {
    return false;
  }
  // Descriptor format: find the ATA status return descriptor and test its error bit.
  constexpr std::size_t kReturnDescriptorStatus = 13;
  const std::optional<std::size_t> descriptor = ReturnDescriptor(sense);
  return !descriptor || (sense[*descriptor + kReturnDescriptorStatus] & kAtaStatusError) == 0;
}

}  // namespace orx
