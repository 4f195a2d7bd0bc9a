// An HTTP server on 127.0.0.1 for the Windows tests: each path gets a scripted reply,
// sent after an optional pause, optionally followed by an endless body. One connection
// at a time, on its own thread; it stops when destroyed.
#ifndef ORX_TESTS_WIN32_WINSOCK_HTTP_SERVER_H
#define ORX_TESTS_WIN32_WINSOCK_HTTP_SERVER_H

#include <winsock2.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace orx::testing {

class WinsockHttpServer {
 public:
  struct Reply {
    std::string bytes;
    std::chrono::milliseconds pause_before{0};
    // Sent again and again after `bytes`, with `repeat_pause` between, until the client
    // goes away or the server stops.
    std::string repeated;
    std::chrono::milliseconds repeat_pause{0};
  };

  explicit WinsockHttpServer(std::map<std::string, Reply> replies);
  ~WinsockHttpServer();
  WinsockHttpServer(const WinsockHttpServer&) = delete;
  WinsockHttpServer& operator=(const WinsockHttpServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const;
  [[nodiscard]] int Requests() const { return requests_; }

 private:
  void Serve();
  void SendForEver(SOCKET client, const Reply& reply) const;

  std::map<std::string, Reply> replies_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_WIN32_WINSOCK_HTTP_SERVER_H
