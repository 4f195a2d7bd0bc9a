/*
 * Turns requests, statuses, body pieces and end outcomes into length-prefixed byte frames and
 * back. The Encode functions return a whole frame, header included, while the Decode functions
 * take only the payload that FrameReader has already cut out of the stream. The offsets below
 * count from the start of the payload, so encoders add kFrameHeaderBytes to them and decoders use
 * them as they stand. FrameReader is fed with Append and then drained with Next until it stops
 * answering kFrame.
 */
#include "platform/linux/parsing/download_frames.h"

#include <algorithm>
#include <string>

namespace orx::download_frames {
namespace {

constexpr std::size_t kLengthOffset = 1;
constexpr unsigned kBitsPerByte = 8;

// The request: four limits in milliseconds, the redirect limit, the user agent's length,
// then the user agent and the address.
constexpr std::size_t kConnectOffset = 0;
constexpr std::size_t kSendOffset = 8;
constexpr std::size_t kReceiveOffset = 16;
constexpr std::size_t kDeadlineOffset = 24;
constexpr std::size_t kRedirectsOffset = 32;
constexpr std::size_t kUserAgentLengthOffset = 36;
constexpr std::size_t kRequestFixedBytes = 40;
// Ties the last fixed field to the start of the text: 36 + 4 = 40. A field added to the request
// must move both constants, or the user agent would overwrite it.
static_assert(kUserAgentLengthOffset + sizeof(std::uint32_t) == kRequestFixedBytes);

// The status: the code, whether a length was announced, the length.
constexpr std::size_t kStatusCodeOffset = 0;
constexpr std::size_t kHasLengthOffset = 4;
constexpr std::size_t kContentLengthOffset = 5;
constexpr std::size_t kStatusBytes = 13;
static_assert(kContentLengthOffset + sizeof(std::uint64_t) == kStatusBytes);

constexpr std::size_t kEndBytes = 1;

// Writes the lowest byte first by shifting, so the host's own byte order does not matter: a 32-bit
// 300 becomes 2C 01 00 00. The vector must already reach offset + sizeof(Unsigned); nothing is
// grown or checked here.
template <typename Unsigned>
void PutLittleEndian(std::vector<std::byte>& out, std::size_t offset, Unsigned value) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    out[offset + i] = static_cast<std::byte>((value >> (i * kBitsPerByte)) & 0xFFU);
  }
}

// The caller has checked that the bytes are there. Each byte is widened to Unsigned before the
// shift, since the upper bytes of a 64-bit value would not fit in an int.
template <typename Unsigned>
Unsigned GetLittleEndian(std::span<const std::byte> in, std::size_t offset) {
  Unsigned value = 0;
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    value |= static_cast<Unsigned>(std::to_integer<Unsigned>(in[offset + i]) << (i * kBitsPerByte));
  }
  return value;
}

// Sizes the whole frame at once, zero-filled, so the callers can write fields at fixed offsets in
// any order. The length field counts the payload alone, without the five header bytes.
std::vector<std::byte> WithHeader(FrameKind kind, std::size_t payload_bytes) {
  std::vector<std::byte> frame(kFrameHeaderBytes + payload_bytes);
  frame[0] = static_cast<std::byte>(kind);
  PutLittleEndian(frame, kLengthOffset, static_cast<std::uint32_t>(payload_bytes));
  return frame;
}

// A negative count wraps to its unsigned 64-bit pattern, and GetMilliseconds casts it back, so -1
// ms survives the round trip.
void PutMilliseconds(std::vector<std::byte>& out, std::size_t offset,
                     std::chrono::milliseconds value) {
  PutLittleEndian(out, offset, static_cast<std::uint64_t>(value.count()));
}

std::chrono::milliseconds GetMilliseconds(std::span<const std::byte> in, std::size_t offset) {
  return std::chrono::milliseconds(
      static_cast<std::chrono::milliseconds::rep>(GetLittleEndian<std::uint64_t>(in, offset)));
}

void PutText(std::vector<std::byte>& out, std::size_t offset, const std::string& text) {
  std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(offset),
                 [](char c) { return static_cast<std::byte>(c); });
}

std::string GetText(std::span<const std::byte> bytes) {
  std::string text(bytes.size(), '\0');
  std::transform(bytes.begin(), bytes.end(), text.begin(),
                 [](std::byte b) { return static_cast<char>(b); });
  return text;
}

// Casting any byte is well defined because FrameKind has a fixed underlying type; a value that
// matches no enumerator falls out of the switch. A new kind must be listed here, or Next rejects
// its frames.
bool KnownKind(std::byte kind) {
  switch (static_cast<FrameKind>(kind)) {
    case FrameKind::kRequest:
    case FrameKind::kStatus:
    case FrameKind::kBody:
    case FrameKind::kEnd:
      return true;
  }
  return false;
}

}  // namespace

// Only the user agent's length is sent; the address is whatever follows it. With a 10-byte user
// agent and a 30-byte address the payload is 40 + 10 + 30 = 80 bytes and the frame 85.
std::vector<std::byte> EncodeRequest(const HttpRequest& request) {
  const std::size_t user_agent_bytes = request.user_agent.size();
  std::vector<std::byte> frame =
      WithHeader(FrameKind::kRequest, kRequestFixedBytes + user_agent_bytes + request.url.size());
  const std::size_t base = kFrameHeaderBytes;
  PutMilliseconds(frame, base + kConnectOffset, request.connect_timeout);
  PutMilliseconds(frame, base + kSendOffset, request.send_timeout);
  PutMilliseconds(frame, base + kReceiveOffset, request.receive_timeout);
  PutMilliseconds(frame, base + kDeadlineOffset, request.overall_deadline);
  PutLittleEndian(frame, base + kRedirectsOffset,
                  static_cast<std::uint32_t>(request.max_redirects));
  PutLittleEndian(frame, base + kUserAgentLengthOffset,
                  static_cast<std::uint32_t>(user_agent_bytes));
  PutText(frame, base + kRequestFixedBytes, request.user_agent);
  PutText(frame, base + kRequestFixedBytes + user_agent_bytes, request.url);
  return frame;
}

std::optional<HttpRequest> DecodeRequest(std::span<const std::byte> payload) {
  if (payload.size() < kRequestFixedBytes) {
    return std::nullopt;
  }
  const std::size_t user_agent_bytes =
      GetLittleEndian<std::uint32_t>(payload, kUserAgentLengthOffset);
  // The check above makes this subtraction safe from wrapping. A 50-byte payload leaves room for a
  // user agent of at most 10 bytes; a larger claim would send the subspan calls below out of
  // range.
  if (user_agent_bytes > payload.size() - kRequestFixedBytes) {
    return std::nullopt;
  }
  HttpRequest request;
  request.connect_timeout = GetMilliseconds(payload, kConnectOffset);
  request.send_timeout = GetMilliseconds(payload, kSendOffset);
  request.receive_timeout = GetMilliseconds(payload, kReceiveOffset);
  request.overall_deadline = GetMilliseconds(payload, kDeadlineOffset);
  request.max_redirects =
      static_cast<int>(GetLittleEndian<std::uint32_t>(payload, kRedirectsOffset));
  request.user_agent = GetText(payload.subspan(kRequestFixedBytes, user_agent_bytes));
  // Takes everything left, so the address may come out empty and still decode.
  request.url = GetText(payload.subspan(kRequestFixedBytes + user_agent_bytes));
  return request;
}

std::vector<std::byte> EncodeStatus(const StatusMessage& status) {
  std::vector<std::byte> frame = WithHeader(FrameKind::kStatus, kStatusBytes);
  const std::size_t base = kFrameHeaderBytes;
  PutLittleEndian(frame, base + kStatusCodeOffset, static_cast<std::uint32_t>(status.status));
  // The flag keeps an unannounced length apart from an announced length of zero; the eight length
  // bytes are written either way, which keeps the payload at 13 bytes.
  frame[base + kHasLengthOffset] = status.content_length.has_value() ? std::byte{1} : std::byte{0};
  PutLittleEndian(frame, base + kContentLengthOffset, status.content_length.value_or(0));
  return frame;
}

std::optional<StatusMessage> DecodeStatus(std::span<const std::byte> payload) {
  // The size is tested first so that reading the flag byte stays in range. A flag other than 0 or
  // 1 is refused instead of being read as true.
  if (payload.size() != kStatusBytes || std::to_integer<unsigned>(payload[kHasLengthOffset]) > 1) {
    return std::nullopt;
  }
  StatusMessage status;
  status.status = static_cast<int>(GetLittleEndian<std::uint32_t>(payload, kStatusCodeOffset));
  if (payload[kHasLengthOffset] == std::byte{1}) {
    status.content_length = GetLittleEndian<std::uint64_t>(payload, kContentLengthOffset);
  }
  return status;
}

std::vector<std::byte> EncodeBody(std::span<const std::byte> piece) {
  std::vector<std::byte> frame = WithHeader(FrameKind::kBody, piece.size());
  std::copy(piece.begin(), piece.end(), frame.begin() + kFrameHeaderBytes);
  return frame;
}

std::vector<std::byte> EncodeEnd(HttpOutcome outcome) {
  std::vector<std::byte> frame = WithHeader(FrameKind::kEnd, kEndBytes);
  frame[kFrameHeaderBytes] = static_cast<std::byte>(outcome);
  return frame;
}

// Relies on kOtherFailure being the highest HttpOutcome value: an enumerator with a higher one
// would be encoded but refused here.
std::optional<HttpOutcome> DecodeEnd(std::span<const std::byte> payload) {
  if (payload.size() != kEndBytes ||
      std::to_integer<unsigned>(payload[0]) > static_cast<unsigned>(HttpOutcome::kOtherFailure)) {
    return std::nullopt;
  }
  return static_cast<HttpOutcome>(payload[0]);
}

// Erasing here, and not in Next, moves the remaining bytes once per arrival however many frames
// were taken out in between.
void FrameReader::Append(std::span<const std::byte> bytes) {
  // What was handed out already is dropped before the buffer grows.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(consumed_));
  consumed_ = 0;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

// `frame` is written only when the answer is kFrame. With a 3-byte payload, 7 buffered bytes give
// kNeedMore and consume nothing; the eighth completes the frame and consumed_ advances by 8.
FrameReader::State FrameReader::Next(Frame& frame) {
  if (malformed_) {
    return State::kMalformed;
  }
  const std::span<const std::byte> rest = std::span(pending_).subspan(consumed_);
  if (rest.size() < kFrameHeaderBytes) {
    return State::kNeedMore;
  }
  const std::size_t payload_bytes = GetLittleEndian<std::uint32_t>(rest, kLengthOffset);
  // Judged from the header alone, before waiting for the payload, so an oversized length is
  // refused at once and not buffered for. The stream has no marker to resynchronise on, hence the
  // lasting malformed_ flag.
  if (!KnownKind(rest[0]) || payload_bytes > kLargestPayloadBytes) {
    malformed_ = true;
    return State::kMalformed;
  }
  if (rest.size() - kFrameHeaderBytes < payload_bytes) {
    return State::kNeedMore;
  }
  frame.kind = static_cast<FrameKind>(rest[0]);
  const std::span<const std::byte> payload = rest.subspan(kFrameHeaderBytes, payload_bytes);
  // Copied out because the next Append shifts or reallocates pending_, which would leave a view
  // dangling.
  frame.payload.assign(payload.begin(), payload.end());
  consumed_ += kFrameHeaderBytes + payload_bytes;
  return State::kFrame;
}

}  // namespace orx::download_frames
