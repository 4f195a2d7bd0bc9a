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

 private:
  bool WriteGatheredBlock();

  KernelServices& kernel_;
  std::filesystem::path destination_;
  std::ofstream file_;
  std::vector<char> gathered_;
  std::uint64_t announced_ = 0;
  std::uint64_t received_ = 0;
  bool failed_ = false;
};

}  // namespace orx

#endif  // ORX_CONFIG_CONFIG_DOWNLOAD_SINK_H
