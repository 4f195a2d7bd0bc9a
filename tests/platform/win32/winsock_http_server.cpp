/*
 * Opens a loopback listener in the constructor and starts a thread that runs Serve until the
 * destructor stops it. Serve accepts a client, reads to the end of the request's headers, looks up
 * the path and sends the scripted bytes unchanged, so a script must hold its own status line and
 * headers. SendForEver takes over when the reply has a repeated part. The replies and the listener
 * are set before the thread starts; the stop flag and the request counter are atomic because both
 * threads use them.
 */
#include "winsock_http_server.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace orx::testing {
namespace {

constexpr int kWinsockVersion = 0x0202;
constexpr int kReceiveChunk = 4096;
// Longer waits are cut into steps of this length, so a stop is noticed after about 20 ms.
constexpr std::chrono::milliseconds kPauseStep{20};

// Takes what stands between the first two spaces: "GET /a HTTP/1.1" gives "/a". A query string
// stays part of the path, and a request with fewer than two spaces gives an empty one.
std::string RequestedPath(const std::string& request) {
  const std::size_t start = request.find(' ');
  const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
  return end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
}

}  // namespace

WinsockHttpServer::WinsockHttpServer(std::map<std::string, Reply> replies)
    : replies_(std::move(replies)) {
  WSADATA data{};
  if (WSAStartup(kWinsockVersion, &data) != 0) {
    throw std::runtime_error("WSAStartup failed");
  }
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers running at the same time do not collide;
  // getsockname then tells which one it was.
  address.sin_port = 0;
  int length = sizeof address;
  if (listener_ == INVALID_SOCKET ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the loopback listener could not be opened");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because Serve uses the listener at once.
  thread_ = std::thread([this] { Serve(); });
}

WinsockHttpServer::~WinsockHttpServer() {
  // The flag ends a pause or an endless body, and closing the listener ends a waiting accept; the
  // join needs both. Winsock is released only after the thread has stopped using it.
  stopping_ = true;
  closesocket(listener_);  // ends the accept
  thread_.join();
  WSACleanup();
}

std::string WinsockHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The repeated text must not be empty, which Serve checks. The offset survives a partial send, so
// the client gets whole pieces in sequence.
void WinsockHttpServer::SendForEver(SOCKET client, const Reply& reply) const {
  // Without blocking, so that a client that stops reading never holds the server's end.
  u_long non_blocking = 1;
  ioctlsocket(client, FIONBIO, &non_blocking);
  const std::string& piece = reply.repeated;
  std::size_t offset = 0;
  while (!stopping_) {
    const int sent =
        send(client, piece.data() + offset, static_cast<int>(piece.size() - offset), 0);
    if (sent == SOCKET_ERROR) {
      // WSAEWOULDBLOCK means that the send buffer is full: the same rest is tried again after a
      // short sleep. Another error ends the reply.
      if (WSAGetLastError() != WSAEWOULDBLOCK) {
        return;
      }
      std::this_thread::sleep_for(kPauseStep);
      continue;
    }
    offset += static_cast<std::size_t>(sent);
    if (offset == piece.size()) {
      offset = 0;
      // A pause of 50 ms takes three sleeps of 20 ms, one of 5 ms a single sleep of 5 ms.
      for (auto waited = std::chrono::milliseconds(0); waited < reply.repeat_pause && !stopping_;
           waited += kPauseStep) {
        std::this_thread::sleep_for(std::min(kPauseStep, reply.repeat_pause));
      }
    }
  }
}

void WinsockHttpServer::Serve() {
  while (!stopping_) {
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) {
      return;
    }
    std::string request;
    std::array<char, kReceiveChunk> chunk{};
    // The whole text is searched each time, since the blank line may be split between two
    // receives. A request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const int got = recv(client, chunk.data(), static_cast<int>(chunk.size()), 0);
      if (got <= 0) {
        break;
      }
      request.append(chunk.data(), static_cast<std::size_t>(got));
    }
    // Counted before the pause and whether or not the path is known, so a test can see a request
    // whose reply is still held back.
    ++requests_;
    const auto found = replies_.find(RequestedPath(request));
    if (found != replies_.end()) {
      // The pause is cut short when the server stops, so a test never waits for it.
      for (auto waited = std::chrono::milliseconds(0);
           waited < found->second.pause_before && !stopping_; waited += kPauseStep) {
        std::this_thread::sleep_for(kPauseStep);
      }
      const std::string& bytes = found->second.bytes;
      (void)send(client, bytes.data(), static_cast<int>(bytes.size()), 0);
      if (!found->second.repeated.empty()) {
        SendForEver(client, found->second);
      }
    }
    // Marks the end of the reply for the client. An unknown path gets here without a byte sent.
    shutdown(client, SD_SEND);
    closesocket(client);
  }
}

}  // namespace orx::testing
