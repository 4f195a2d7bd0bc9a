// Fetches one resource over HTTP or HTTPS. The client only moves bytes; what counts as
// an acceptable answer (status, length, content) is decided by the caller's sink.
#ifndef ORX_PLATFORM_HTTP_CLIENT_H
#define ORX_PLATFORM_HTTP_CLIENT_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orx {

struct HttpRequest {
  std::string url;
  std::string user_agent = "ORX_PrecheckTool";
  std::chrono::milliseconds connect_timeout{60000};
  std::chrono::milliseconds send_timeout{60000};
  std::chrono::milliseconds receive_timeout{60000};
  // Whole-transfer deadline, so that a server sending a byte now and then cannot hold
  // the caller for ever.
  std::chrono::milliseconds overall_deadline{120000};
  int max_redirects = 5;
};

// How a request ended. Each client maps its library's or system's error codes to these
// once, so that no caller ever reads an error message to tell what went wrong.
enum class HttpOutcome : unsigned char {
  kCompleted,            // answered, and the sink took the status and the whole body
  kRefusedBySink,        // the sink refused the status or a piece of the body
  kNameNotFound,         // the server's (or the proxy's) name did not resolve
  kCouldNotConnect,      // refused, or no route to the server
  kTimedOut,             // a limit of the request passed
  kCertificateRejected,  // the server's certificate did not verify
  kSecureChannelFailed,  // the TLS handshake failed for another reason
  kTooManyRedirects,
  kNotHttp,    // not an http or https address (also as a redirect's target)
  kBrokenOff,  // the connection or the answer broke off
  kCancelled,
  kNoClient,      // nothing to download with: the helper program is missing
  kHelperFailed,  // the helper program died of a signal or ended with a failure status
  kOtherFailure,  // stays last: the download helper's messages check against it
};

class HttpResponseSink {
 public:
  virtual ~HttpResponseSink() = default;
  // Called once with the final status and the Content-Length when the server sent one.
  // Returning false abandons the transfer.
  virtual bool OnStatus(int status, std::optional<std::uint64_t> content_length) = 0;
  // Called for each piece of the body, in order. Returning false abandons the transfer.
  virtual bool OnBody(std::span<const std::byte> piece) = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // kCompleted when the request was answered and the whole body was handed to the sink.
  virtual HttpOutcome Get(const HttpRequest& request, HttpResponseSink& sink) = 0;
  // False when the client cannot fetch anything at all (its helper program is missing),
  // so that nobody announces a download that cannot happen.
  [[nodiscard]] virtual bool CanFetch() const { return true; }
  // After kHelperFailed: how the helper ended, in words ("died of signal 11 (SIGSEGV)",
  // "ended with status 4"). Empty for a client without a helper.
  [[nodiscard]] virtual std::string HelperEnd() const { return {}; }
};

// Lets a front end give up on downloads from another thread (a Cancel button). It does
// not decide what the caller does when its download fails; that is the same as for a
// server that cannot be reached.
class HttpCancellation {
 public:
  virtual ~HttpCancellation() = default;
  // The request in progress fails, and so does every request made until Resume().
  virtual void Cancel() = 0;
  virtual void Resume() = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_HTTP_CLIENT_H
