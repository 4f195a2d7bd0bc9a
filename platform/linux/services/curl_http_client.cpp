#include "platform/linux/services/curl_http_client.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "base/ascii_case.h"
#include "base/decimal_text.h"
#include "base/http_status_line.h"

namespace orx {
namespace {

// Largest piece handed over per read, as the transfer loop on Windows reads.
constexpr long kReadPieceBytes = 16384;

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// libcurl's codes, read once here. A refusal of the sink and the receive limit end the
// transfer through a callback, so the transfer itself tells those two apart.
HttpOutcome OutcomeOfCurlCode(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return HttpOutcome::kCompleted;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpOutcome::kNameNotFound;
    case CURLE_COULDNT_CONNECT:
      return HttpOutcome::kCouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpOutcome::kTimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return HttpOutcome::kCertificateRejected;
    case CURLE_SSL_CONNECT_ERROR:
      return HttpOutcome::kSecureChannelFailed;
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpOutcome::kTooManyRedirects;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpOutcome::kNotHttp;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
      return HttpOutcome::kBrokenOff;
    default:
      return HttpOutcome::kOtherFailure;
  }
}

// One request's state, shared with libcurl's callbacks.
class Transfer {
 public:
  Transfer(const HttpRequest& request, HttpResponseSink& sink) : request_(request), sink_(sink) {}

  [[nodiscard]] bool Accepted() const { return status_delivered_ && !refused_; }
  [[nodiscard]] bool Refused() const { return refused_; }
  [[nodiscard]] bool ReceiveLimitHit() const { return receive_limit_hit_; }
  // A refused protocol after the server was reached, and not on the way to a redirect's
  // target, is libcurl's word for a status line it cannot read.
  [[nodiscard]] bool AnsweredWithoutHttp() const { return connected_ && !redirected_; }

  // After a transfer that ended without a body: the sink has still to hear the status.
  void DeliverStatusIfPending() {
    if (!status_delivered_) {
      DeliverStatus();
    }
  }

  static std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<Transfer*>(self)->HeaderLine(std::string_view(data, size * count))
               ? size * count
               : 0;
  }

  static std::size_t OnBodyPiece(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<Transfer*>(self)->BodyPiece(std::as_bytes(std::span(data, size * count)))
               ? size * count
               : CURL_WRITEFUNC_ERROR;
  }

  static int OnConnectionReady(void* self, char* /*remote_ip*/, char* /*local_ip*/,
                               int /*remote_port*/, int /*local_port*/) {
    static_cast<Transfer*>(self)->Touch();
    return CURL_PREREQFUNC_OK;
  }

  static int OnProgress(void* self, curl_off_t /*download_total*/, curl_off_t /*downloaded*/,
                        curl_off_t /*upload_total*/, curl_off_t /*uploaded*/) {
    auto* transfer = static_cast<Transfer*>(self);
    transfer->receive_limit_hit_ = transfer->ReceiveLimitPassed();
    return transfer->receive_limit_hit_ ? 1 : 0;
  }

  static int OnSocketCreated(void* self, curl_socket_t socket, curlsocktype purpose) {
    if (purpose == CURLSOCKTYPE_IPCXN) {
      // Bounds how long sent data may wait for the server's acknowledgement.
      const auto limit =
          static_cast<unsigned int>(static_cast<Transfer*>(self)->request_.send_timeout.count());
      (void)setsockopt(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, &limit, sizeof limit);
    }
    return CURL_SOCKOPT_OK;
  }

 private:
  bool HeaderLine(std::string_view line) {
    Touch();
    if (StartsWithIgnoringAsciiCase(line, "HTTP/")) {
      // A new answer begins (after a redirect or an interim 1xx): forget the last one.
      // A line that does not parse leaves status 0, which no sink accepts. libcurl's
      // own reading takes "HTTP/1.0  200 OK" and worse as 200.
      status_ = HttpStatusCode(line).value_or(0);
      content_length_.reset();
      length_unusable_ = false;
      return true;
    }
    if (TrimBlanks(line).empty()) {
      // The headers are complete. A redirect that libcurl is about to follow, and an
      // interim answer, are not the answer; a redirect it does not follow reaches the
      // sink with its body or at the end.
      const bool interim = status_ < 200;
      const bool redirect = status_ >= 300 && status_ < 400;
      redirected_ = redirect;
      return interim || redirect || DeliverStatus();
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return true;
    }
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    if (SameIgnoringAsciiCase(name, "Content-Length")) {
      const std::optional<std::uint64_t> length = WholeUnsignedDecimal(value);
      // A malformed length, or two that disagree, give no length at all.
      length_unusable_ = length_unusable_ || !length ||
                         (content_length_.has_value() && *content_length_ != *length);
      content_length_ = length;
    } else if (SameIgnoringAsciiCase(name, "Transfer-Encoding")) {
      // With a transfer coding the announced length does not describe the body.
      length_unusable_ = true;
    }
    return true;
  }

  bool BodyPiece(std::span<const std::byte> piece) {
    Touch();
    if (!status_delivered_ && !DeliverStatus()) {
      return false;
    }
    if (refused_ || !sink_.OnBody(piece)) {
      refused_ = true;
      return false;
    }
    return true;
  }

  bool DeliverStatus() {
    status_delivered_ = true;
    const std::optional<std::uint64_t> length = length_unusable_ ? std::nullopt : content_length_;
    refused_ = !sink_.OnStatus(status_, length);
    return !refused_;
  }

  void Touch() {
    last_activity_ = std::chrono::steady_clock::now();
    connected_ = true;
  }

  // True once nothing has arrived for the receive limit since the connection was ready
  // or the last byte came in. Before the connection is ready the connect limit applies.
  [[nodiscard]] bool ReceiveLimitPassed() const {
    return connected_ &&
           std::chrono::steady_clock::now() - last_activity_ > request_.receive_timeout;
  }

  const HttpRequest& request_;
  HttpResponseSink& sink_;
  int status_ = 0;
  std::optional<std::uint64_t> content_length_;
  bool length_unusable_ = false;
  bool status_delivered_ = false;
  bool refused_ = false;
  bool receive_limit_hit_ = false;
  bool redirected_ = false;
  bool connected_ = false;
  std::chrono::steady_clock::time_point last_activity_;
};

void InitialiseLibcurlOnce() {
  // Thread-safe from libcurl 7.84 on; done once so that no two clients race on it.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

}  // namespace

CurlHttpClient::CurlHttpClient() { InitialiseLibcurlOnce(); }

HttpOutcome CurlHttpClient::Get(const HttpRequest& request, HttpResponseSink& sink) {
  const EasyHandle handle(curl_easy_init());
  if (!handle) {
    return HttpOutcome::kOtherFailure;
  }
  // Pragma asks HTTP/1.0 caches on the way to fetch afresh, Cache-Control the newer ones.
  curl_slist* list = nullptr;
  for (const char* header : {"Accept: */*", "Pragma: no-cache", "Cache-Control: no-cache"}) {
    curl_slist* longer = curl_slist_append(list, header);
    if (longer == nullptr) {
      curl_slist_free_all(list);
      return HttpOutcome::kOtherFailure;
    }
    list = longer;
  }
  const HeaderList headers(list);

  Transfer transfer(request, sink);
  CURL* curl = handle.get();
  const bool configured =
      curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)) ==
          CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_USERAGENT, request.user_agent.c_str()) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.max_redirects > 0 ? 1L : 0L) ==
          CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.max_redirects)) ==
          CURLE_OK &&
      // libcurl would stop at the announced length and call a longer body complete. The
      // HTTP/1.0 answer ends when the server closes, so the body is read to the close and
      // the sink, which heard the announced length, compares the two.
      curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReadPieceBytes) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(request.connect_timeout.count())) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(request.overall_deadline.count())) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::OnHeaderLine) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnBodyPiece) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &Transfer::OnConnectionReady) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &Transfer::OnSocketCreated) == CURLE_OK &&
      curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &transfer) == CURLE_OK;
  if (!configured) {
    return HttpOutcome::kOtherFailure;
  }
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK || (code == CURLE_UNSUPPORTED_PROTOCOL && transfer.AnsweredWithoutHttp())) {
    // An unreadable status line is no status at all (0) for the sink, as is a line of
    // another shape that libcurl reads leniently.
    transfer.DeliverStatusIfPending();
  }
  if (transfer.Refused()) {
    return HttpOutcome::kRefusedBySink;
  }
  if (transfer.ReceiveLimitHit()) {
    return HttpOutcome::kTimedOut;
  }
  if (code == CURLE_OK && !transfer.Accepted()) {
    return HttpOutcome::kOtherFailure;
  }

  return OutcomeOfCurlCode(code);
}

}  // namespace orx
