#include "platform/win32/wininet_http_client.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ascii_case.h"
#include "base/decimal_text.h"
#include "base/wide_text.h"
#include "platform/win32/wide_string.h"
#include "platform/win32/wininet_library.h"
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
constexpr int kProxyAuthenticationRequired = 407;
// Pieces read ahead of the caller; the transfer waits while this many are queued.
constexpr std::size_t kQueuedPieces = 4;
// How often a waiting caller looks at the cancel flag.
constexpr std::chrono::milliseconds kCancelPoll{50};

struct InternetHandleCloser {
  void operator()(HINTERNET handle) const { wininet::InternetCloseHandle(handle); }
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
  wininet::InternetSetOptionW(request_handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect,
                              sizeof connect);
  wininet::InternetSetOptionW(request_handle, INTERNET_OPTION_SEND_TIMEOUT, &send, sizeof send);
  wininet::InternetSetOptionW(request_handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive,
                              sizeof receive);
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
  if (wininet::InternetCrackUrlW(url.c_str(), 0, 0, &parts) == 0) {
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
  if (wininet::HttpQueryInfoW(request_handle, what, text.data(), &size, nullptr) == 0) {
    return std::nullopt;
  }
  text.resize(size / sizeof(wchar_t));
  return text;
}

std::optional<int> QueryStatus(HINTERNET request_handle) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (wininet::HttpQueryInfoW(request_handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                              &status, &size, nullptr) == 0) {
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
  if (wininet::InternetCombineUrlW(base.c_str(), location->c_str(), combined.data(), &length,
                                   ICU_NO_ENCODE) == 0) {
    return std::nullopt;
  }
  combined.resize(length);
  return combined;
}

// What a transfer thread hands to the caller waiting for it. Shared by both, so that
// either may go first; the caller never waits for the thread itself.
class Channel {
 public:
  struct Status {
    int code = 0;
    std::optional<std::uint64_t> content_length;
  };

  // The transfer's side; false once the caller has given up.
  bool PutStatus(Status status) {
    const std::lock_guard lock(mutex_);
    status_ = status;
    changed_.notify_all();
    return !abandoned_;
  }
  bool PutPiece(std::span<const std::byte> piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return abandoned_ || pieces_.size() < kQueuedPieces; });
    if (abandoned_) {
      return false;
    }
    pieces_.emplace_back(piece.begin(), piece.end());
    changed_.notify_all();
    return true;
  }
  void Finish(HttpOutcome outcome) {
    const std::lock_guard lock(mutex_);
    finished_ = outcome;
    changed_.notify_all();
  }
  [[nodiscard]] bool Abandoned() {
    const std::lock_guard lock(mutex_);
    return abandoned_;
  }
  // While the user answers the credentials dialog, the caller's deadline waits too.
  void AskingUser(bool asking) {
    const std::lock_guard lock(mutex_);
    if (asking) {
      asking_since_ = Clock::now();
    } else if (asking_since_) {
      user_time_ += Clock::now() - *asking_since_;
      asking_since_.reset();
    }
  }

  // The caller's side.
  void Abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
  }
  struct Delivery {
    std::optional<Status> status;
    std::deque<std::vector<std::byte>> pieces;
    std::optional<HttpOutcome> finished;  // set once everything before it was delivered
    bool out_of_time = false;
  };
  // Waits at most `poll` for something new; anything not yet delivered comes back.
  Delivery Take(Clock::time_point start, std::chrono::milliseconds limit,
                std::chrono::milliseconds poll) {
    std::unique_lock lock(mutex_);
    const auto ready = [this] {
      return (status_ && !status_taken_) || !pieces_.empty() || finished_.has_value();
    };
    changed_.wait_for(lock, poll, ready);
    Delivery delivery;
    if (status_ && !status_taken_) {
      delivery.status = status_;
      status_taken_ = true;
    }
    delivery.pieces.swap(pieces_);
    changed_.notify_all();
    delivery.finished = finished_;
    const auto used = Clock::now() - start - user_time_;
    delivery.out_of_time = !asking_since_ && used >= limit;
    return delivery;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Status> status_;
  bool status_taken_ = false;
  std::deque<std::vector<std::byte>> pieces_;
  std::optional<HttpOutcome> finished_;
  bool abandoned_ = false;
  std::optional<Clock::time_point> asking_since_;
  Clock::duration user_time_{};
};

// The sink of the transfer thread: everything goes through the channel.
class ChannelSink final : public HttpResponseSink {
 public:
  explicit ChannelSink(Channel& channel) : channel_(channel) {}
  bool OnStatus(int status, std::optional<std::uint64_t> content_length) override {
    return channel_.PutStatus({status, content_length});
  }
  bool OnBody(std::span<const std::byte> piece) override { return channel_.PutPiece(piece); }

 private:
  Channel& channel_;
};

class Transfer {
 public:
  Transfer(const HttpRequest& request, Channel& channel, HWND credentials_window)
      : request_(request),
        channel_(channel),
        sink_(channel),
        credentials_window_(credentials_window),
        deadline_(Clock::now() + request.overall_deadline) {}

  HttpOutcome Run() {
    InternetHandle session(wininet::InternetOpenW(ToWide(Utf8ToWide(request_.user_agent)).c_str(),
                                                  INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                                                  0));
    if (!session) {
      return LastError();
    }
    std::wstring url = ToWide(Utf8ToWide(request_.url));
    for (int redirects = 0;; ++redirects) {
      std::optional<std::wstring> next;
      const HttpOutcome fetched = Fetch(session.get(), url, next);
      if (fetched != HttpOutcome::kCompleted) {
        if (left_open_) {
          (void)session.release();
        }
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
    InternetHandle connection(wininet::InternetConnectW(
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
    InternetHandle request_handle(
        wininet::HttpOpenRequestW(connection.get(), L"GET", parts->path_and_query.c_str(),
                                  L"HTTP/1.0", nullptr, accept.data(), flags, 0));
    if (!request_handle) {
      return LastError();
    }
    LimitWaits(request_handle.get(), request_, deadline_);
    static constexpr wchar_t kNoCache[] = L"Cache-Control: no-cache\r\n";
    if (wininet::HttpSendRequestW(request_handle.get(), kNoCache, static_cast<DWORD>(-1), nullptr,
                                  0) == 0) {
      return LastError();
    }
    std::optional<int> status = QueryStatus(request_handle.get());
    while (status == kProxyAuthenticationRequired && AskForProxyCredentials(request_handle.get())) {
      LimitWaits(request_handle.get(), request_, deadline_);
      if (wininet::HttpSendRequestW(request_handle.get(), kNoCache, static_cast<DWORD>(-1), nullptr,
                                    0) == 0) {
        return LastError();
      }
      status = QueryStatus(request_handle.get());
    }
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
      LeaveOpen(request_handle, connection);
      return HttpOutcome::kRefusedBySink;
    }
    const HttpOutcome body = ReadBody(request_handle.get());
    if (body != HttpOutcome::kCompleted) {
      LeaveOpen(request_handle, connection);
    }
    return body;
  }

  // Closing a request whose body was not read to the end reads the rest first (measured
  // under Wine, whichever handle is closed first, from whichever thread), and a server may
  // send without end. The handles of a body left unread stay open until the process ends.
  void LeaveOpen(InternetHandle& request_handle, InternetHandle& connection) {
    (void)request_handle.release();
    (void)connection.release();
    left_open_ = true;
  }

  // WinINet's own dialog asks for the proxy's user name and password and keeps them with
  // the request; they never pass through this program. True when the user gave them and
  // the request is to be sent again.
  bool AskForProxyCredentials(HINTERNET request_handle) {
    if (credentials_window_ == nullptr || channel_.Abandoned()) {
      return false;
    }
    const Clock::time_point asked = Clock::now();
    channel_.AskingUser(true);
    const DWORD answer = wininet::InternetErrorDlg(
        credentials_window_, request_handle, ERROR_SUCCESS,
        FLAGS_ERROR_UI_FILTER_FOR_ERRORS | FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS |
            FLAGS_ERROR_UI_FLAGS_GENERATE_DATA,
        nullptr);
    channel_.AskingUser(false);
    deadline_ += Clock::now() - asked;
    return answer == ERROR_INTERNET_FORCE_RETRY && !channel_.Abandoned();
  }

  HttpOutcome ReadBody(HINTERNET request_handle) {
    std::vector<std::byte> piece(kReadPieceBytes);
    for (;;) {
      if (Clock::now() >= deadline_) {
        return HttpOutcome::kTimedOut;
      }
      LimitWaits(request_handle, request_, deadline_);
      DWORD read = 0;
      if (wininet::InternetReadFile(request_handle, piece.data(), kReadPieceBytes, &read) == 0) {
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
  Channel& channel_;
  ChannelSink sink_;
  HWND credentials_window_;
  Clock::time_point deadline_;
  bool left_open_ = false;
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
  {
    const std::lock_guard lock(mutex_);
    if (cancelled_) {
      return HttpOutcome::kCancelled;
    }
  }
  const auto channel = std::make_shared<Channel>();
  // The thread owns copies of all it uses, as it may outlive this call and the client.
  std::thread([channel, request, owner = credentials_window_.load()] {
    channel->Finish(Transfer(request, *channel, owner).Run());
  }).detach();

  const Clock::time_point start = Clock::now();
  bool status_seen = false;
  for (;;) {
    Channel::Delivery delivery = channel->Take(start, request.overall_deadline, kCancelPoll);
    bool go_on = true;
    if (delivery.status) {
      status_seen = true;
      go_on = sink.OnStatus(delivery.status->code, delivery.status->content_length);
    }
    for (const std::vector<std::byte>& piece : delivery.pieces) {
      go_on = go_on && sink.OnBody(piece);
    }
    bool cancelled = false;
    {
      const std::lock_guard lock(mutex_);
      cancelled = cancelled_;
    }
    if (!go_on || cancelled || (delivery.out_of_time && !delivery.finished)) {
      channel->Abandon();
      if (!go_on) {
        return HttpOutcome::kRefusedBySink;
      }
      return cancelled ? HttpOutcome::kCancelled : HttpOutcome::kTimedOut;
    }
    if (delivery.finished) {
      if (*delivery.finished == HttpOutcome::kCompleted && !status_seen) {
        return HttpOutcome::kBrokenOff;
      }
      return *delivery.finished;
    }
  }
}

void WinInetHttpClient::Cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
}

void WinInetHttpClient::Resume() {
  const std::lock_guard lock(mutex_);
  cancelled_ = false;
}

}  // namespace orx
