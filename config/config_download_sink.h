// Receives the server's answer to the requirements-file request into the download target.
#ifndef ORX_CONFIG_CONFIG_DOWNLOAD_SINK_H
#define ORX_CONFIG_CONFIG_DOWNLOAD_SINK_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "platform/http_client.h"
#include "platform/kernel_services.h"

namespace orx {

// The body is written in blocks of this size, each on the disk before the next is
// gathered.
inline constexpr std::size_t kDownloadBlockBytes = 16384;

// Why the program turned down what the server sent.
enum class DownloadRefusal : unsigned char {
  kNone,
  kStatus,            // not 200
  kNoLength,          // no usable Content-Length
  kTooLarge,          // more than a requirements file can be
  kBodyLonger,        // more bytes than announced
  kBodyShorter,       // fewer bytes than announced
  kTargetNotWritten,  // the download target could not be created or written
  kNotRequirements,   // the bytes are no requirements file
  kLocalFileKept,     // the local OrxConfig.ini is read-only and was kept
};

// Accepts only a 200 answer that announces a length between 1 byte and the largest
// plausible requirements file, and only as many body bytes as announced.
class ConfigDownloadSink final : public HttpResponseSink {
 public:
  ConfigDownloadSink(KernelServices& kernel, std::filesystem::path destination);

  bool OnStatus(int status, std::optional<std::uint64_t> content_length) override;
  bool OnBody(std::span<const std::byte> piece) override;

  // Writes the last, partial block and closes the file. True when the file holds exactly
  // the announced number of bytes, all of them on the disk.
  [[nodiscard]] bool Finish();

  [[nodiscard]] DownloadRefusal Refusal() const { return refusal_; }
  // The status the server answered with; 0 before it answered.
  [[nodiscard]] int Status() const { return status_; }
  [[nodiscard]] std::uint64_t Announced() const { return announced_; }

 private:
  bool Refuse(DownloadRefusal why);
  bool WriteGatheredBlock();

  KernelServices& kernel_;
  std::filesystem::path destination_;
  std::ofstream file_;
  std::vector<char> gathered_;
  std::uint64_t announced_ = 0;
  std::uint64_t received_ = 0;
  bool failed_ = false;
  DownloadRefusal refusal_ = DownloadRefusal::kNone;
  int status_ = 0;
};

}  // namespace orx

#endif  // ORX_CONFIG_CONFIG_DOWNLOAD_SINK_H
