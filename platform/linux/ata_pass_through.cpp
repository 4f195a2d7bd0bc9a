#include "platform/linux/ata_pass_through.h"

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

}  // namespace

AtaPassThroughCdb BuildAtaPassThrough(const SmartCommandBlock& block, AtaProtocol protocol) {
  namespace field = smart_block;
  AtaPassThroughCdb cdb{};
  cdb[0] = kAtaPassThrough16;
  if (protocol == AtaProtocol::kPioDataIn) {
    cdb[1] = kProtocolPioDataIn;
    cdb[2] = kTransferFromDiskInSectors;
  } else {
    cdb[1] = kProtocolNonData;
    cdb[2] = 0;
  }
  // 28-bit commands: the low byte of each register pair, the high bytes stay 0.
  cdb[4] = block[field::kFeatures];
  cdb[6] = block[field::kSectorCount];
  cdb[8] = block[field::kSectorNumber];
  cdb[10] = block[field::kCylinderLow];
  cdb[12] = block[field::kCylinderHigh];
  cdb[13] = block[field::kDriveHead];
  cdb[14] = block[field::kCommand];
  return cdb;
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
  const std::uint8_t response = sense[0] & 0x7FU;
  if (response != 0x72 && response != 0x73) {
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
  const std::size_t end = std::min<std::size_t>(sense.size(), 8U + sense[7]);
  std::size_t position = 8;
  while (position + 2 <= end) {
    const std::uint8_t code = sense[position];
    const std::size_t length = 2U + sense[position + 1];
    if (code == kAtaReturnDescriptor && position + 14 <= end) {
      return (sense[position + 13] & kAtaStatusError) == 0;
    }
    position += length;
  }
  return true;
}

}  // namespace orx
