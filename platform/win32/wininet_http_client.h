// HTTP and HTTPS through WinINet: the system's proxy settings and certificate store.
// Redirects are followed here, not by WinINet, so that their number and their schemes
// are bounded; the whole transfer is bounded by the request's deadline.
#ifndef ORX_PLATFORM_WIN32_WININET_HTTP_CLIENT_H
#define ORX_PLATFORM_WIN32_WININET_HTTP_CLIENT_H

#include <optional>
#include <string_view>

#include "platform/http_client.h"

namespace orx {

class WinInetHttpClient final : public HttpClient {
 public:
  HttpOutcome Get(const HttpRequest& request, HttpResponseSink& sink) override;
};

// The body length that the raw response headers (lines separated by CR LF) announce:
// nothing when there is none, when it is malformed, when two disagree or when a transfer
// coding makes it meaningless.
[[nodiscard]] std::optional<std::uint64_t> AnnouncedContentLength(std::wstring_view raw_headers);

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WININET_HTTP_CLIENT_H
