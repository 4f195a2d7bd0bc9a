#include "config/config_acquisition.h"

#include <fstream>
#include <vector>

#include "config/profile_reader.h"
#include "report/report_path.h"

namespace orx {
namespace {

// Writes the body of a 200 answer that announced its length; anything else refuses.
class FileSink final : public HttpResponseSink {
 public:
  explicit FileSink(const std::filesystem::path& destination) : destination_(destination) {}

  bool OnStatus(int status, std::optional<std::uint64_t> content_length) override {
    if (status != 200 || !content_length || *content_length == 0) {
      return false;
    }
    expected_ = *content_length;
    file_.open(destination_, std::ios::binary | std::ios::trunc);
    return file_.is_open();
  }

  bool OnBody(std::span<const std::byte> piece) override {
    received_ += piece.size();
    file_.write(reinterpret_cast<const char*>(piece.data()),
                static_cast<std::streamsize>(piece.size()));
    return static_cast<bool>(file_) && received_ <= expected_;
  }

  bool Finish() {
    if (!file_.is_open()) {
      return false;
    }
    file_.close();
    return !file_.fail() && received_ == expected_;
  }

 private:
  std::filesystem::path destination_;
  std::ofstream file_;
  std::uint64_t expected_ = 0;
  std::uint64_t received_ = 0;
};

}  // namespace

bool DownloadConfigFile(HttpClient& http, std::string_view url,
                        const std::filesystem::path& destination) {
  HttpRequest request;
  request.url = std::string(url);
  FileSink sink(destination);
  const bool transferred = http.Get(request, sink);
  return sink.Finish() && transferred;
}

void RefreshConfigFile(KernelServices& kernel, HttpClient& http, std::string_view url,
                       const std::filesystem::path& folder) {
  const std::filesystem::path target = folder / std::filesystem::path(kDownloadTargetName);
  const std::filesystem::path config = folder / std::filesystem::path(kConfigFileName);
  if (DownloadConfigFile(http, url, target)) {
    kernel.CopyFileReplacing(target, config);
  }
  kernel.RemoveFile(target);
}

AcquiredConfigFile AcquireConfigFile(KernelServices& kernel, HttpClient& http,
                                     std::string_view url) {
  const std::optional<std::filesystem::path> folder = ExecutableFolder(kernel);
  if (!folder) {
    return {};
  }
  RefreshConfigFile(kernel, http, url, *folder);
  std::filesystem::path config = *folder / std::filesystem::path(kConfigFileName);
  if (!kernel.FileIsReadable(config)) {
    return {};
  }
  return {result::kSuccess, std::move(config)};
}

PrecheckConfig ReadPrecheckConfig(const std::filesystem::path& path) {
  PrecheckConfig config;
  const std::optional<std::string> bytes = ReadProfileFile(path);
  if (!bytes) {
    return config;
  }
  std::vector<ProfileLookup> lookups;
  lookups.reserve(kConfigKeys.size());
  for (const ConfigKey& key : kConfigKeys) {
    lookups.push_back({key.section, key.key});
  }
  std::vector<std::u16string> values = ReadProfileValues(*bytes, lookups);
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i) {
    config.*(kConfigKeys[i].field) = std::move(values[i]);
  }
  return config;
}

}  // namespace orx
