// The HTTP client of the Linux program: every request is carried out by the download
// helper (a small program of its own, on libcurl; see parsing/download_frames.h) in a child
// process, so that libcurl, OpenSSL and the libraries they bring are never mapped into
// the scanning process. The helper sees the same environment (the proxy variables) and
// applies the request's limits itself; this side only relays its answer to the sink.
//
// It does not decide what makes an answer acceptable (the sink does), nor where the
// helper lives (the caller names it).
#ifndef ORX_PLATFORM_LINUX_SERVICES_HELPER_PROCESS_HTTP_CLIENT_H
#define ORX_PLATFORM_LINUX_SERVICES_HELPER_PROCESS_HTTP_CLIENT_H

#include <array>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace orx {

class HelperProcessHttpClient final : public HttpClient, public HttpCancellation {
 public:
  // Beyond the request's own deadline, the time the helper may take to start and end.
  static constexpr std::chrono::milliseconds kHelperStartAndEndAllowance{10000};

  // Without a helper every request fails, as with a server that cannot be reached. The
  // helper gets this program's environment and `extra_environment` ("NAME=value").
  explicit HelperProcessHttpClient(std::optional<std::filesystem::path> helper,
                                   std::vector<std::string> extra_environment = {});
  ~HelperProcessHttpClient() override;
  HelperProcessHttpClient(const HelperProcessHttpClient&) = delete;
  HelperProcessHttpClient& operator=(const HelperProcessHttpClient&) = delete;

  // The helper's outcome when its answer arrived whole and the sink accepted the status
  // and every piece of the body; kNoClient without a helper. A sink that refuses ends the
  // helper at once.
  HttpOutcome Get(const HttpRequest& request, HttpResponseSink& sink) override;
  [[nodiscard]] bool CanFetch() const override { return helper_.has_value(); }
  [[nodiscard]] std::string HelperEnd() const override;

  // A cancelled request ends its helper at once; from any thread.
  void Cancel() override;
  void Resume() override;

 private:
  // True while cancelled; readable end of a pipe that holds a byte while cancelled, so
  // that every waiting request wakes up.
  [[nodiscard]] bool Cancelled() const;

  std::optional<std::filesystem::path> helper_;
  std::vector<std::string> extra_environment_;
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  std::string helper_end_;  // of the last request that ended with kHelperFailed
  std::array<int, 2> cancel_pipe_{-1, -1};
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_HELPER_PROCESS_HTTP_CLIENT_H
