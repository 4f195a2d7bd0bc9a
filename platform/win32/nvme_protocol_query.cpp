/*
 * Builds the request buffer for reading an NVMe page through the storage driver's property query,
 * and takes the page back out of the reply. Both BuildNvmeQuery overloads pick a data type, a
 * request value and a page size, which ProtocolQuery lays out as bytes. Once the query has been
 * sent, ReadNvmeQueryReply checks the reply's headers and bounds before it copies the page.
 * Nothing is kept between calls, and compile-time checks tie the byte offsets to the Windows SDK's
 * structures.
 */
#include "platform/win32/nvme_protocol_query.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstddef>

namespace orx {
namespace {

using namespace nvme_query;

// Values of the property query and of the NVMe protocol request.
constexpr std::uint32_t kDeviceProtocolSpecificProperty = 50;
constexpr std::uint32_t kStandardQuery = 0;
constexpr std::uint32_t kProtocolTypeNvme = 3;
constexpr std::uint32_t kDataTypeIdentify = 1;
constexpr std::uint32_t kDataTypeLogPage = 2;
// For a log page the sub-value is the offset into the page; the driver itself addresses
// the health log to the whole controller.
constexpr std::uint32_t kFromPageStart = 0;
constexpr std::size_t kPropertyIdOffset = 0;
constexpr std::size_t kQueryTypeOffset = 4;
constexpr std::size_t kDescriptorVersionOffset = 0;
constexpr std::size_t kDescriptorSizeOffset = 4;

// The buffers are filled and read by byte offset, without the SDK structures, so a constant that
// differed from the SDK's would go unnoticed at run time. Here it stops the build.
static_assert(kQueryPropertyCode == IOCTL_STORAGE_QUERY_PROPERTY);
static_assert(kDeviceProtocolSpecificProperty == StorageDeviceProtocolSpecificProperty);
static_assert(kStandardQuery == PropertyStandardQuery);
static_assert(kProtocolTypeNvme == ProtocolTypeNvme);
static_assert(kDataTypeIdentify == NVMeDataTypeIdentify);
static_assert(kDataTypeLogPage == NVMeDataTypeLogPage);
static_assert(kRequestSpecificDataOffset == offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters));
static_assert(kQueryTypeOffset == offsetof(STORAGE_PROPERTY_QUERY, QueryType));
static_assert(kSpecificDataBytes == sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA));
static_assert(kDataType == offsetof(STORAGE_PROTOCOL_SPECIFIC_DATA, DataType));
static_assert(kRequestValue == offsetof(STORAGE_PROTOCOL_SPECIFIC_DATA, ProtocolDataRequestValue));
static_assert(kRequestSubValue ==
              offsetof(STORAGE_PROTOCOL_SPECIFIC_DATA, ProtocolDataRequestSubValue));
static_assert(kDataOffset == offsetof(STORAGE_PROTOCOL_SPECIFIC_DATA, ProtocolDataOffset));
static_assert(kDataLength == offsetof(STORAGE_PROTOCOL_SPECIFIC_DATA, ProtocolDataLength));
static_assert(kReplySpecificDataOffset ==
              offsetof(STORAGE_PROTOCOL_DATA_DESCRIPTOR, ProtocolSpecificData));
static_assert(kDescriptorSizeOffset == offsetof(STORAGE_PROTOCOL_DATA_DESCRIPTOR, Size));
static_assert(kDescriptorBytes == sizeof(STORAGE_PROTOCOL_DATA_DESCRIPTOR));

// Stores the lowest byte first whatever the host's byte order: 560 (0x230) becomes 30 02 00 00.
// Four bytes must be left from `at`, as the span's index is not checked.
void PutLittleEndian32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  constexpr unsigned kBitsPerByte = 8;
  for (std::size_t i = 0; i < sizeof value; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (kBitsPerByte * i));
  }
}

std::uint32_t LittleEndian32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  constexpr unsigned kBitsPerByte = 8;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < sizeof value; ++i) {
    value |= static_cast<std::uint32_t>(bytes[at + i]) << (kBitsPerByte * i);
  }
  return value;
}

std::vector<std::uint8_t> ProtocolQuery(std::uint32_t data_type, std::uint32_t request_value,
                                        std::size_t page_bytes) {
  // Zero-filled, so a field not written below goes out as 0. A 512-byte page would give 8 + 40 +
  // 512 = 560 bytes, and the reply needs the same, its own header being 8 bytes too.
  std::vector<std::uint8_t> buffer(kRequestSpecificDataOffset + kSpecificDataBytes + page_bytes);
  PutLittleEndian32(buffer, kPropertyIdOffset, kDeviceProtocolSpecificProperty);
  PutLittleEndian32(buffer, kQueryTypeOffset, kStandardQuery);
  const std::span<std::uint8_t> specific = std::span(buffer).subspan(kRequestSpecificDataOffset);
  PutLittleEndian32(specific, kProtocolType, kProtocolTypeNvme);
  PutLittleEndian32(specific, kDataType, data_type);
  PutLittleEndian32(specific, kRequestValue, request_value);
  PutLittleEndian32(specific, kRequestSubValue, kFromPageStart);
  // The page follows the protocol-specific block directly.
  PutLittleEndian32(specific, kDataOffset, static_cast<std::uint32_t>(kSpecificDataBytes));
  PutLittleEndian32(specific, kDataLength, static_cast<std::uint32_t>(page_bytes));
  return buffer;
}

}  // namespace

std::vector<std::uint8_t> BuildNvmeQuery(const NvmeIdentifyController& /*command*/) {
  return ProtocolQuery(kDataTypeIdentify, NvmeIdentifyController::kCns,
                       sizeof(NvmeIdentifyController::Page));
}

std::vector<std::uint8_t> BuildNvmeQuery(const NvmeGetHealthLog& /*command*/) {
  return ProtocolQuery(kDataTypeLogPage, NvmeGetHealthLog::kLogIdentifier,
                       sizeof(NvmeGetHealthLog::Page));
}

bool ReadNvmeQueryReply(std::span<const std::uint8_t> reply, std::size_t returned,
                        std::span<std::uint8_t> page) {
  // The clamp keeps a count above the buffer's size from stretching the subspan below past its
  // end. The 48-byte minimum then puts every fixed-offset read inside the filled part.
  const std::size_t filled = std::min(returned, reply.size());
  if (filled < kDescriptorBytes) {
    return false;
  }
  // A driver that filled in the descriptor states its version and size.
  if (LittleEndian32At(reply, kDescriptorVersionOffset) != kDescriptorBytes ||
      LittleEndian32At(reply, kDescriptorSizeOffset) != kDescriptorBytes) {
    return false;
  }
  const std::span<const std::uint8_t> specific =
      reply.subspan(kReplySpecificDataOffset, filled - kReplySpecificDataOffset);
  if (LittleEndian32At(specific, kProtocolType) != kProtocolTypeNvme) {
    return false;
  }
  // 64-bit sums so that offset plus length cannot wrap past the check.
  const std::uint64_t offset = LittleEndian32At(specific, kDataOffset);
  const std::uint64_t length = LittleEndian32At(specific, kDataLength);
  // The offset counts from the protocol-specific block, not from the reply's start, so one below
  // 40 would point into the block itself. For a 512-byte page and 560 bytes returned, `specific`
  // has 552 bytes and 40 + 512 just fits; with 559 returned the reply is refused. The equal length
  // also bounds the copy, which takes page.size() bytes.
  if (length != page.size() || offset < kSpecificDataBytes || offset + length > specific.size()) {
    return false;
  }
  std::copy_n(specific.begin() + static_cast<std::ptrdiff_t>(offset), page.size(), page.begin());
  return true;
}

}  // namespace orx
