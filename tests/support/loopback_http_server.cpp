/*
 * Builds canned HTTP replies as lists of timed byte steps and plays them back over a loopback
 * socket from a background thread. The static builders only assemble data; Serve files a reply
 * under its target, and the thread looks it up once a request's head has arrived. The reply map
 * and the request list are shared between the test's thread and the server's, so both are touched
 * only under mutex_. The destructor writes once to the eventfd wake_, which is never read back: it
 * stays readable, so it ends a wait inside a reply and then the wait for the next connection too.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace orx::testing {
namespace {

using std::chrono::milliseconds;

// Bounds the arrival of the whole head, not of each piece: Answer turns it into one deadline
// before its read loop.
constexpr milliseconds kRequestReadLimit{10000};
// Long enough to outlast any client limit a test sets; the server's stop ends it sooner.
constexpr milliseconds kHoldOpenLimit{600000};

// Ends after the status line's own CRLF, so header lines can be appended; Raw adds the blank line.
std::string Head(int code, std::string_view reason) {
  return "HTTP/1.0 " + std::to_string(code) + " " + std::string(reason) + "\r\n";
}

std::string LengthHeader(std::size_t length) {
  return "Content-Length: " + std::to_string(length) + "\r\n";
}

bool SendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
    // departed client into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

}  // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::Ok(std::string_view body) {
  return Status(200, "OK", body);
}

LoopbackHttpServer::Reply LoopbackHttpServer::Status(int code, std::string_view reason,
                                                     std::string_view body) {
  return Raw(Head(code, reason) + LengthHeader(body.size()), body);
}

LoopbackHttpServer::Reply LoopbackHttpServer::Raw(std::string_view head, std::string_view body) {
  // The added CRLF is the blank line, so `head` must already end its last header with one.
  // Ok("hi") becomes "HTTP/1.0 200 OK", "Content-Length: 2", an empty line and "hi", sent as a
  // single step.
  return {{{milliseconds(0), std::string(head) + "\r\n" + std::string(body)}}};
}

LoopbackHttpServer::Reply LoopbackHttpServer::Chunked(std::string_view body) {
  std::string bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  constexpr std::size_t kChunk = 100;
  // A body of 250 bytes goes out as chunks of 100, 100 and 50, with the hexadecimal sizes 64, 64
  // and 32. An empty body skips the loop and leaves just the closing zero chunk.
  for (std::size_t at = 0; at < body.size(); at += kChunk) {
    const std::string_view chunk = body.substr(at, kChunk);
    std::array<char, 16> size{};
    (void)std::snprintf(size.data(), size.size(), "%zx\r\n", chunk.size());
    bytes += size.data();
    bytes += chunk;
    bytes += "\r\n";
  }
  bytes += "0\r\n\r\n";
  return {{{milliseconds(0), bytes}}};
}

LoopbackHttpServer::Reply LoopbackHttpServer::Redirect(std::string_view location) {
  // With a body, as most servers send one: it belongs to the redirect, not to the file.
  const std::string body = "<html><body>Moved</body></html>\n";
  return Raw(Head(302, "Found") + "Location: " + std::string(location) + "\r\n" +
                 LengthHeader(body.size()),
             body);
}

LoopbackHttpServer::Reply LoopbackHttpServer::Drip(std::string_view head, std::string_view body,
                                                   milliseconds interval) {
  Reply reply{{{milliseconds(0), std::string(head) + "\r\n"}}};
  // The pause comes before each byte, the first included: 10 bytes at 50 ms take about 500 ms.
  for (const char byte : body) {
    reply.steps.push_back({interval, std::string(1, byte)});
  }
  return reply;
}

LoopbackHttpServer::Reply LoopbackHttpServer::AfterSilence(milliseconds silence, Reply reply) {
  // A step without bytes is a pure pause, since SendAll returns true at once for an empty view.
  reply.steps.insert(reply.steps.begin(), Step{silence, ""});
  return reply;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Stall(std::string_view head, std::string_view body,
                                                    std::size_t sent, milliseconds silence) {
  // `sent` may equal the body's size, which leaves an empty last step and so only delays the
  // close; a larger value makes substr throw std::out_of_range.
  return {{{milliseconds(0), std::string(head) + "\r\n" + std::string(body.substr(0, sent))},
           {silence, std::string(body.substr(sent))}}};
}

std::uint16_t UnusedLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0 from this initialisation, so bind picks a free one and getsockname reads it
  // back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Bound but never listening: a connection to it is refused for as long as it is held.
  if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot bind on 127.0.0.1");
  }
  const std::uint16_t port = ntohs(address.sin_port);
  close(probe);
  return port;
}

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  wake_ = eventfd(0, EFD_CLOEXEC);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || wake_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because Run uses both descriptors at once. A client may connect even before the
  // thread runs: the listening socket queues it.
  thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // An eventfd takes writes of eight bytes, hence the fixed-width type. The descriptors are closed
  // only after the join, as the thread may still be polling them until then.
  const std::uint64_t one = 1;
  (void)write(wake_, &one, sizeof one);
  thread_.join();
  close(listener_);
  close(wake_);
}

void LoopbackHttpServer::Serve(const std::string& target, Reply reply) {
  const std::lock_guard lock(mutex_);
  // Replaces an earlier reply for the same target; a request already being answered goes on with
  // its own copy.
  replies_[target] = std::move(reply);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Run() {
  for (;;) {
    std::array<pollfd, 2> watched{{{listener_, POLLIN, 0}, {wake_, POLLIN, 0}}};
    // The stop signal is checked before accept, so it wins over a client that is waiting at the
    // same moment.
    if (poll(watched.data(), watched.size(), -1) < 0 || (watched[1].revents & POLLIN) != 0) {
      return;
    }
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) {
      Answer(connection);
      close(connection);
    }
  }
}

bool LoopbackHttpServer::Wait(int connection, milliseconds duration) const {
  // Fixed once, because bytes from the client end a poll early and the loop must then wait only
  // for the remainder.
  const auto deadline = std::chrono::steady_clock::now() + duration;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return true;
    }
    std::array<pollfd, 2> watched{{{wake_, POLLIN, 0}, {connection, POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), static_cast<int>(left.count())) < 0 ||
        watched[0].revents != 0) {
      return false;
    }
    if (watched[1].revents != 0) {
      std::array<char, 512> ignored{};
      // Reading and dropping the bytes matters: left in the socket, they would make every
      // following poll return at once.
      if (recv(connection, ignored.data(), ignored.size(), MSG_DONTWAIT) <= 0) {
        return false;  // the client has gone
      }
    }
  }
}

void LoopbackHttpServer::Answer(int connection) {
  std::string head;
  const auto deadline = std::chrono::steady_clock::now() + kRequestReadLimit;
  while (head.find("\r\n\r\n") == std::string::npos) {
    std::array<pollfd, 2> watched{{{wake_, POLLIN, 0}, {connection, POLLIN, 0}}};
    const auto left =
        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 ||
        poll(watched.data(), watched.size(), static_cast<int>(left.count())) <= 0 ||
        watched[0].revents != 0) {
      return;
    }
    std::array<char, 4096> buffer{};
    const ssize_t got = recv(connection, buffer.data(), buffer.size(), 0);
    if (got <= 0) {
      return;
    }
    head.append(buffer.data(), static_cast<std::size_t>(got));
  }
  // Keeps the last header's CRLF and drops the blank line, along with any body bytes that arrived
  // with the head.
  head.resize(head.find("\r\n\r\n") + 2);

  const std::size_t target_start = head.find(' ') + 1;
  // For "GET /a HTTP/1.0" the first space is at 3, so the target starts at 4 and runs to the space
  // at 6, giving "/a".
  const std::string target = head.substr(target_start, head.find(' ', target_start) - target_start);
  Reply reply = Status(404, "Not Found", "");
  {
    // The reply is copied under the lock and played without it, since it can last minutes and
    // would block Serve and Requests. The request is recorded before any byte is sent, so a client
    // that has its answer also finds its request listed.
    const std::lock_guard lock(mutex_);
    requests_.push_back(head);
    if (const auto found = replies_.find(target); found != replies_.end()) {
      reply = found->second;
    }
  }
  for (const Step& step : reply.steps) {
    if ((step.pause_before.count() > 0 && !Wait(connection, step.pause_before)) ||
        !SendAll(connection, step.bytes)) {
      return;
    }
  }
  if (reply.hold_open) {
    (void)Wait(connection, kHoldOpenLimit);
  }
  // Marks the end of the body for a client that was given no Content-Length.
  shutdown(connection, SHUT_WR);
}

}  // namespace orx::testing
