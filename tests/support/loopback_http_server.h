// An HTTP server on 127.0.0.1 for tests, answering each request with a scripted reply:
// fixed bytes, bytes spread out in time, or silence. It serves one connection at a time
// on its own thread and stops, closing everything, when it is destroyed.
#ifndef ORX_TESTS_SUPPORT_LOOPBACK_HTTP_SERVER_H
#define ORX_TESTS_SUPPORT_LOOPBACK_HTTP_SERVER_H

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orx::testing {

// A port on 127.0.0.1 where nothing listens (taken from the system and given back), for
// a connection that is refused.
[[nodiscard]] std::uint16_t UnusedLoopbackPort();

class LoopbackHttpServer {
 public:
  struct Step {
    std::chrono::milliseconds pause_before{0};
    std::string bytes;
  };
  struct Reply {
    std::vector<Step> steps;
    // Keep the connection open after the last step, until the client leaves or the
    // server stops, instead of closing it.
    bool hold_open = false;
  };

  // 200 with a Content-Length that matches `body`.
  static Reply Ok(std::string_view body);
  // Any status line with a matching Content-Length.
  static Reply Status(int code, std::string_view reason, std::string_view body);
  // A head (status line and headers, without the blank line) and a body, as given.
  static Reply Raw(std::string_view head, std::string_view body);
  // 200 with the body in chunked transfer coding and no Content-Length.
  static Reply Chunked(std::string_view body);
  // 302 to `location`, with a short HTML body.
  static Reply Redirect(std::string_view location);
  // The head at once, then the body one byte at a time, `interval` apart.
  static Reply Drip(std::string_view head, std::string_view body,
                    std::chrono::milliseconds interval);
  // `reply`, but only after `silence` without a byte.
  static Reply AfterSilence(std::chrono::milliseconds silence, Reply reply);
  // The head and the first `sent` bytes of the body, then silence for `silence`, then
  // the rest.
  static Reply Stall(std::string_view head, std::string_view body, std::size_t sent,
                     std::chrono::milliseconds silence);

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Answers requests for `target` (the request line's target: a path, or an absolute
  // URL when the server stands in for a proxy). Unknown targets get 404.
  void Serve(const std::string& target, Reply reply);

  [[nodiscard]] std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port><path>"
  [[nodiscard]] std::string Url(std::string_view path) const;
  // The head of every request received so far, in order.
  [[nodiscard]] std::vector<std::string> Requests() const;

 private:
  void Run();
  void Answer(int connection);
  // Waits up to `duration`; false when the server is stopping or the client has gone.
  bool Wait(int connection, std::chrono::milliseconds duration) const;

  int listener_ = -1;
  int wake_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_LOOPBACK_HTTP_SERVER_H
