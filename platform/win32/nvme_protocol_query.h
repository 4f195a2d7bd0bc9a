// The NVMe protocol-specific query of the Windows storage driver: the request buffer
// (a property query followed by the protocol-specific request and room for the page)
// and the reading of the reply, apart from the device-control call that carries them.
#ifndef ORX_PLATFORM_WIN32_NVME_PROTOCOL_QUERY_H
#define ORX_PLATFORM_WIN32_NVME_PROTOCOL_QUERY_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "storage/nvme_admin_command.h"

namespace orx {

namespace nvme_query {
inline constexpr std::uint32_t kQueryPropertyCode = 0x002D1400;  // IOCTL_STORAGE_QUERY_PROPERTY
// Where the protocol-specific block starts in the request and in the reply.
inline constexpr std::size_t kRequestSpecificDataOffset = 8;
inline constexpr std::size_t kReplySpecificDataOffset = 8;
inline constexpr std::size_t kSpecificDataBytes = 40;
inline constexpr std::size_t kDescriptorBytes = kReplySpecificDataOffset + kSpecificDataBytes;
// Fields of the protocol-specific block, from its start.
inline constexpr std::size_t kProtocolType = 0;
inline constexpr std::size_t kDataType = 4;
inline constexpr std::size_t kRequestValue = 8;
inline constexpr std::size_t kRequestSubValue = 12;
inline constexpr std::size_t kDataOffset = 16;
inline constexpr std::size_t kDataLength = 20;
}  // namespace nvme_query

// The whole buffer sent with the query for the named command; the reply comes back in a
// buffer of the same size.
[[nodiscard]] std::vector<std::uint8_t> BuildNvmeQuery(const NvmeIdentifyController& command);
[[nodiscard]] std::vector<std::uint8_t> BuildNvmeQuery(const NvmeGetHealthLog& command);

// Copies the page out of the first `returned` bytes of `reply` into `page`. False (and
// `page` unchanged) unless the reply is a protocol data descriptor whose data lies inside
// those bytes and is exactly as long as `page`. It does not judge the page's contents.
bool ReadNvmeQueryReply(std::span<const std::uint8_t> reply, std::size_t returned,
                        std::span<std::uint8_t> page);

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_NVME_PROTOCOL_QUERY_H
