#include "platform/win32/wininet_http_client.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/ascii_case.h"
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "platform/win32/wide_string.h"
#include "platform/win32/wininet_outcome.h"

namespace orx {
namespace {

using Clock = std::chrono::steady_clock;

// Largest piece read per call, the same as the Linux transfer hands over.
constexpr DWORD kReadPieceBytes = 16384;
// Longest URL or header block taken from a server; anything longer fails the transfer.
constexpr DWORD kLongestUrl = 8192;
constexpr DWORD kLongestHeaders = 65536;
constexpr int kFirstRedirectStatus = 300;
constexpr int kLastRedirectStatus = 399;
constexpr int kNotModified = 304;

struct InternetHandleCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, InternetHandleCloser>;

std::wstring_view TrimBlanks(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// Milliseconds left before `deadline`, at least 1 so that a passed deadline still makes
// the next blocking call end at once.
DWORD MillisecondsLeft(Clock::time_point deadline, std::chrono::milliseconds limit) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  const auto bounded = std::clamp(std::min(left, limit), std::chrono::milliseconds(1),
                                  std::chrono::milliseconds(MAXDWORD));
  return static_cast<DWORD>(bounded.count());
}

// Timeouts set on the session handle do not bound a receive (measured under Wine), so
// they are set on each request handle, and renewed before every read.
void LimitWaits(HINTERNET request_handle, const HttpRequest& request, Clock::time_point deadline) {
  DWORD connect = MillisecondsLeft(deadline, request.connect_timeout);
  DWORD send = MillisecondsLeft(deadline, request.send_timeout);
  DWORD receive = MillisecondsLeft(deadline, request.receive_timeout);
  InternetSetOptionW(request_handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  InternetSetOptionW(request_handle, INTERNET_OPTION_SEND_TIMEOUT, &send, sizeof send);
  InternetSetOptionW(request_handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

struct UrlParts {
  bool secure = false;
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring path_and_query;
};

// Only http and https are fetched, also as the target of a redirect.
std::optional<UrlParts> SplitUrl(const std::wstring& url) {
  std::wstring host(INTERNET_MAX_HOST_NAME_LENGTH, L'\0');
  std::wstring path(kLongestUrl, L'\0');
  std::wstring extra(kLongestUrl, L'\0');
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host.data();
  parts.dwHostNameLength = static_cast<DWORD>(host.size());
  parts.lpszUrlPath = path.data();
  parts.dwUrlPathLength = static_cast<DWORD>(path.size());
  parts.lpszExtraInfo = extra.data();
  parts.dwExtraInfoLength = static_cast<DWORD>(extra.size());
  if (InternetCrackUrlW(url.c_str(), 0, 0, &parts) == 0) {
    return std::nullopt;
  }
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
    return std::nullopt;
  }
  host.resize(parts.dwHostNameLength);
  path.resize(parts.dwUrlPathLength);
  extra.resize(parts.dwExtraInfoLength);
  if (host.empty()) {
    return std::nullopt;
  }
  return UrlParts{parts.nScheme == INTERNET_SCHEME_HTTPS, host, parts.nPort,
                  (path.empty() ? std::wstring(L"/") : path) + extra};
}

std::optional<std::wstring> QueryText(HINTERNET request_handle, DWORD what, DWORD longest) {
  std::wstring text(longest / sizeof(wchar_t), L'\0');
  DWORD size = longest;
  if (HttpQueryInfoW(request_handle, what, text.data(), &size, nullptr) == 0) {
    return std::nullopt;
  }
  text.resize(size / sizeof(wchar_t));
  return text;
}

std::optional<int> QueryStatus(HINTERNET request_handle) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (HttpQueryInfoW(request_handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                     &size, nullptr) == 0) {
    return std::nullopt;
  }
  return static_cast<int>(status);
}

// A relative Location is resolved against the address that was asked for.
std::optional<std::wstring> RedirectTarget(HINTERNET request_handle, const std::wstring& base) {
  const std::optional<std::wstring> location =
      QueryText(request_handle, HTTP_QUERY_LOCATION, kLongestUrl);
  if (!location || location->empty()) {
    return std::nullopt;
  }
  std::wstring combined(kLongestUrl, L'\0');
  DWORD length = static_cast<DWORD>(combined.size());
  if (InternetCombineUrlW(base.c_str(), location->c_str(), combined.data(), &length,
                          ICU_NO_ENCODE) == 0) {
    return std::nullopt;
  }
  combined.resize(length);
  return combined;
}

class Transfer {
 public:
  Transfer(const HttpRequest& request, HttpResponseSink& sink)
      : request_(request), sink_(sink), deadline_(Clock::now() + request.overall_deadline) {}

  HttpOutcome Run() {
    const InternetHandle session(InternetOpenW(ToWide(Utf8ToWide(request_.user_agent)).c_str(),
                                               INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) {
      return LastError();
    }
    std::wstring url = ToWide(Utf8ToWide(request_.url));
    for (int redirects = 0;; ++redirects) {
      std::optional<std::wstring> next;
      const HttpOutcome fetched = Fetch(session.get(), url, next);
      if (fetched != HttpOutcome::kCompleted) {
        return fetched;
      }
      if (!next) {
        return HttpOutcome::kCompleted;
      }
      if (redirects >= request_.max_redirects) {
        return HttpOutcome::kTooManyRedirects;
      }
      url = std::move(*next);
    }
  }

 private:
  // A passed deadline shows as WinINet's own time-out.
  [[nodiscard]] HttpOutcome LastError() const {
    const DWORD error = GetLastError();
    return Clock::now() >= deadline_ ? HttpOutcome::kTimedOut : OutcomeOfWinInetError(error);
  }

  // One request. Either the answer went to the sink (kCompleted, `next` empty), or it is
  // a redirect to `next`, or the transfer failed.
  HttpOutcome Fetch(HINTERNET session, const std::wstring& url, std::optional<std::wstring>& next) {
    const std::optional<UrlParts> parts = SplitUrl(url);
    if (!parts) {
      return HttpOutcome::kNotHttp;
    }
    if (Clock::now() >= deadline_) {
      return HttpOutcome::kTimedOut;
    }
    const InternetHandle connection(InternetConnectW(
        session, parts->host.c_str(), parts->port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) {
      return LastError();
    }
    std::array<const wchar_t*, 2> accept = {L"*/*", nullptr};
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                  INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES;
    if (parts->secure) {
      flags |= INTERNET_FLAG_SECURE;
    }
    const InternetHandle request_handle(HttpOpenRequestW(connection.get(), L"GET",
                                                         parts->path_and_query.c_str(), L"HTTP/1.0",
                                                         nullptr, accept.data(), flags, 0));
    if (!request_handle) {
      return LastError();
    }
    LimitWaits(request_handle.get(), request_, deadline_);
    static constexpr wchar_t kNoCache[] = L"Cache-Control: no-cache\r\n";
    if (HttpSendRequestW(request_handle.get(), kNoCache, static_cast<DWORD>(-1), nullptr, 0) == 0) {
      return LastError();
    }
    const std::optional<int> status = QueryStatus(request_handle.get());
    if (!status) {
      return HttpOutcome::kBrokenOff;
    }
    if (*status >= kFirstRedirectStatus && *status <= kLastRedirectStatus &&
        *status != kNotModified) {
      next = RedirectTarget(request_handle.get(), url);
      if (next) {
        return HttpOutcome::kCompleted;
      }
    }
    const std::optional<std::wstring> headers =
        QueryText(request_handle.get(), HTTP_QUERY_RAW_HEADERS_CRLF, kLongestHeaders);
    if (!sink_.OnStatus(*status, headers ? AnnouncedContentLength(*headers) : std::nullopt)) {
      return HttpOutcome::kRefusedBySink;
    }
    return ReadBody(request_handle.get());
  }

  HttpOutcome ReadBody(HINTERNET request_handle) {
    std::vector<std::byte> piece(kReadPieceBytes);
    for (;;) {
      if (Clock::now() >= deadline_) {
        return HttpOutcome::kTimedOut;
      }
      LimitWaits(request_handle, request_, deadline_);
      DWORD read = 0;
      if (InternetReadFile(request_handle, piece.data(), kReadPieceBytes, &read) == 0) {
        return LastError();
      }
      if (read == 0) {
        return HttpOutcome::kCompleted;
      }
      if (!sink_.OnBody(std::span<const std::byte>(piece.data(), read))) {
        return HttpOutcome::kRefusedBySink;
      }
    }
  }

  const HttpRequest& request_;
  HttpResponseSink& sink_;
  Clock::time_point deadline_;
};

}  // namespace

std::optional<std::uint64_t> AnnouncedContentLength(std::wstring_view raw_headers) {
  std::optional<std::uint64_t> length;
  bool unusable = false;
  bool first_line = true;
  while (!raw_headers.empty()) {
    const std::size_t end = raw_headers.find(L"\r\n");
    const std::wstring_view line = raw_headers.substr(0, end);
    raw_headers =
        end == std::wstring_view::npos ? std::wstring_view() : raw_headers.substr(end + 2);
    const std::size_t colon = line.find(L':');
    if (first_line || colon == std::wstring_view::npos) {
      first_line = false;  // the status line
      continue;
    }
    const std::wstring_view name = TrimBlanks(line.substr(0, colon));
    const std::wstring_view value = TrimBlanks(line.substr(colon + 1));
    if (SameIgnoringAsciiCase(name, L"Content-Length")) {
      const std::optional<std::uint64_t> this_length = WholeUnsignedDecimal(value);
      unusable = unusable || !this_length || (length && *length != *this_length);
      length = this_length;
    } else if (SameIgnoringAsciiCase(name, L"Transfer-Encoding")) {
      unusable = true;
    }
  }
  return unusable ? std::nullopt : length;
}

HttpOutcome WinInetHttpClient::Get(const HttpRequest& request, HttpResponseSink& sink) {
  return Transfer(request, sink).Run();
}

}  // namespace orx
