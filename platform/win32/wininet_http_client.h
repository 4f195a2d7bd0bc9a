// HTTP and HTTPS through WinINet: the system's proxy settings and certificate store.
// Redirects are followed here, not by WinINet, so that their number and their schemes
// are bounded.
//
// Every transfer runs on a thread of its own, and the caller waits for it only until the
// request's deadline, a refusal by the sink or a cancel: closing a WinINet request whose
// body was not read to the end may read the rest of it first (Wine reads an announced
// 10 GiB), so no close is ever waited for. A transfer given up on ends by itself later.
#ifndef ORX_PLATFORM_WIN32_WININET_HTTP_CLIENT_H
#define ORX_PLATFORM_WIN32_WININET_HTTP_CLIENT_H

#include <windows.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/http_client.h"

namespace orx {

class WinInetHttpClient final : public HttpClient, public HttpCancellation {
 public:
  // The sink is called on the caller's thread only; the call ends at the request's
  // deadline at the latest (the time the proxy credentials dialog is open not counted).
  HttpOutcome Get(const HttpRequest& request, HttpResponseSink& sink) override;

  // From any thread: the request in progress fails at once.
  void Cancel() override;
  void Resume() override;

  // The window over which a proxy that asks for credentials (status 407) has WinINet's
  // credentials dialog shown. Without one (a terminal run) the answer 407 fails the
  // download, as every other status but 200 does.
  void SetCredentialsWindow(HWND owner) { credentials_window_.store(owner); }

 private:
  std::mutex mutex_;
  bool cancelled_ = false;
  std::atomic<HWND> credentials_window_{nullptr};
};

// The body length that the raw response headers (lines separated by CR LF) announce:
// nothing when there is none, when it is malformed, when two disagree or when a transfer
// coding makes it meaningless.
[[nodiscard]] std::optional<std::uint64_t> AnnouncedContentLength(std::wstring_view raw_headers);

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WININET_HTTP_CLIENT_H
