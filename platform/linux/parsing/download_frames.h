// The messages between the program and its download helper, which alone maps libcurl and
// its TLS libraries so that the scanning process stays small. One request goes to the
// helper; the answer comes back as it arrives: the status, the body in pieces, the end.
//
// A message is a kind byte, the payload's length (32 bits, little-endian) and the
// payload. Both ends are built together, so there is no version to negotiate.
#ifndef ORX_PLATFORM_LINUX_PARSING_DOWNLOAD_FRAMES_H
#define ORX_PLATFORM_LINUX_PARSING_DOWNLOAD_FRAMES_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/http_client.h"

namespace orx::download_frames {

enum class FrameKind : std::uint8_t {
  kRequest = 'Q',  // program to helper, once
  kStatus = 'S',   // the final status and the announced length, once
  kBody = 'B',     // a piece of the body, in order
  kEnd = 'E',      // how the helper's client says the transfer ended (an HttpOutcome)
};

inline constexpr std::size_t kFrameHeaderBytes = 5;
// A body piece larger than this travels as several frames; a longer payload is no
// frame of ours.
inline constexpr std::size_t kLargestPayloadBytes = 65536;

struct Frame {
  FrameKind kind = FrameKind::kEnd;
  std::vector<std::byte> payload;
};

struct StatusMessage {
  int status = 0;
  std::optional<std::uint64_t> content_length;
};

[[nodiscard]] std::vector<std::byte> EncodeRequest(const HttpRequest& request);
[[nodiscard]] std::vector<std::byte> EncodeStatus(const StatusMessage& status);
// `piece` holds at most kLargestPayloadBytes.
[[nodiscard]] std::vector<std::byte> EncodeBody(std::span<const std::byte> piece);
[[nodiscard]] std::vector<std::byte> EncodeEnd(HttpOutcome outcome);

// Each gives nothing for a payload of the wrong shape.
[[nodiscard]] std::optional<HttpRequest> DecodeRequest(std::span<const std::byte> payload);
[[nodiscard]] std::optional<StatusMessage> DecodeStatus(std::span<const std::byte> payload);
[[nodiscard]] std::optional<HttpOutcome> DecodeEnd(std::span<const std::byte> payload);

// Cuts a byte stream that arrives in arbitrary pieces into frames.
class FrameReader {
 public:
  enum class State { kNeedMore, kFrame, kMalformed };

  void Append(std::span<const std::byte> bytes);
  // kFrame fills `frame`; kMalformed (an unknown kind or an oversized length) stays so.
  [[nodiscard]] State Next(Frame& frame);
  // True when no part of a frame is waiting for the rest.
  [[nodiscard]] bool AtFrameBoundary() const { return pending_.size() == consumed_; }

 private:
  std::vector<std::byte> pending_;
  std::size_t consumed_ = 0;
  bool malformed_ = false;
};

}  // namespace orx::download_frames

#endif  // ORX_PLATFORM_LINUX_PARSING_DOWNLOAD_FRAMES_H
