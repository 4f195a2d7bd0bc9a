// WinINet against a server on 127.0.0.1: what reaches the sink, redirects and their
// limits, the overall deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/wininet_http_client.h"
#include "winsock_http_server.h"

namespace orx {
namespace {

using testing::WinsockHttpServer;
using namespace std::chrono_literals;

// Accepts everything and keeps it for the checks. Statuses go into a list, so a second OnStatus
// call would show up, and pieces are joined, so the result does not depend on how the body was
// split.
class RecordingSink final : public HttpResponseSink {
 public:
  bool OnStatus(int status, std::optional<std::uint64_t> content_length) override {
    statuses.push_back(status);
    length = content_length;
    return true;
  }
  bool OnBody(std::span<const std::byte> piece) override {
    for (const std::byte b : piece) {
      body.push_back(static_cast<char>(b));
    }
    return true;
  }
  std::vector<int> statuses;
  std::optional<std::uint64_t> length;
  std::string body;
};

WinsockHttpServer::Reply Answer(const std::string& bytes) { return {bytes, 0ms}; }

// The location is sent as given, so a test can pass a path on the same server or a full URL with
// another scheme.
WinsockHttpServer::Reply Redirect(const std::string& location) {
  return Answer("HTTP/1.0 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n");
}

// Limits short enough that a hanging request soon fails its test. The redirect limit keeps its
// default, and tests that need another value change the returned copy.
HttpRequest ShortRequest(const std::string& url) {
  HttpRequest request;
  request.url = url;
  request.connect_timeout = 2s;
  request.send_timeout = 2s;
  request.receive_timeout = 2s;
  request.overall_deadline = 3s;
  return request;
}

TEST(WinInetHttpClient, HandsStatusLengthAndBodyToTheSink) {
  const WinsockHttpServer server({
      {"/with-length", Answer("HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n[OS]\nA=1\nB")},
      {"/without-length", Answer("HTTP/1.0 200 OK\r\n\r\nbody until close")},
      {"/missing", Answer("HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\nnope")},
  });
  WinInetHttpClient client;

  RecordingSink with_length;
  ASSERT_EQ(client.Get(ShortRequest(server.Url("/with-length")), with_length),
            HttpOutcome::kCompleted);
  EXPECT_EQ(with_length.statuses, std::vector<int>{200});
  EXPECT_EQ(with_length.length, 11U);
  EXPECT_EQ(with_length.body, "[OS]\nA=1\nB");

  RecordingSink without_length;
  ASSERT_EQ(client.Get(ShortRequest(server.Url("/without-length")), without_length),
            HttpOutcome::kCompleted);
  // Without a Content-Length the end of the connection ends the body. The length must then be
  // absent, not 0, which would announce an empty body.
  EXPECT_FALSE(without_length.length.has_value());
  EXPECT_EQ(without_length.body, "body until close");

  // The status decides nothing here; the sink judges it.
  RecordingSink missing;
  EXPECT_EQ(client.Get(ShortRequest(server.Url("/missing")), missing), HttpOutcome::kCompleted);
  EXPECT_EQ(missing.statuses, std::vector<int>{404});
}

TEST(WinInetHttpClient, FollowsRedirectsUpToTheLimitAndOnlyToHttp) {
  const WinsockHttpServer server({
      {"/hop1", Redirect("/hop2")},
      {"/hop2", Redirect("/final")},
      {"/final", Answer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok")},
      {"/loop", Redirect("/loop")},
      {"/elsewhere", Redirect("ftp://127.0.0.1/OrxConfig.ini")},
  });
  WinInetHttpClient client;

  RecordingSink followed;
  ASSERT_EQ(client.Get(ShortRequest(server.Url("/hop1")), followed), HttpOutcome::kCompleted);
  EXPECT_EQ(followed.statuses, std::vector<int>{200});  // redirects never reach the sink
  EXPECT_EQ(followed.body, "ok");

  HttpRequest two_hops = ShortRequest(server.Url("/hop1"));
  // Reaching /final from /hop1 takes two redirects, so a limit of 1 allows the step to /hop2 and
  // refuses the next one.
  two_hops.max_redirects = 1;
  RecordingSink capped;
  EXPECT_EQ(client.Get(two_hops, capped), HttpOutcome::kTooManyRedirects);
  EXPECT_TRUE(capped.statuses.empty());

  // This target redirects to itself, so no limit is high enough and the request has to end by
  // reaching the default one.
  RecordingSink looped;
  EXPECT_EQ(client.Get(ShortRequest(server.Url("/loop")), looped), HttpOutcome::kTooManyRedirects);

  // The redirect itself arrives over http; it is the ftp address it names that must be refused,
  // before any status reaches the sink.
  RecordingSink other_scheme;
  EXPECT_EQ(client.Get(ShortRequest(server.Url("/elsewhere")), other_scheme),
            HttpOutcome::kNotHttp);
  EXPECT_TRUE(other_scheme.statuses.empty());
}

TEST(WinInetHttpClient, NamesASilentServerAClosedPortAndANonHttpAddress) {
  const WinsockHttpServer server({
      {"/silent", {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", 20s}},
  });
  WinInetHttpClient client;

  HttpRequest request = ShortRequest(server.Url("/silent"));
  request.receive_timeout = 60s;  // only the overall deadline can end this one
  // Also below the 2 s connect and send limits from ShortRequest, so the deadline is the first
  // limit to run out.
  request.overall_deadline = 1500ms;
  RecordingSink silent;
  EXPECT_EQ(client.Get(request, silent), HttpOutcome::kTimedOut);
  EXPECT_TRUE(silent.statuses.empty());

  RecordingSink closed;
  // Port 1 is a low port where no server is expected, so the connection attempt itself should
  // fail.
  EXPECT_EQ(client.Get(ShortRequest("http://127.0.0.1:1/OrxConfig.ini"), closed),
            HttpOutcome::kCouldNotConnect);
  RecordingSink not_http;
  // Here the request's own address has the wrong scheme, unlike the redirect case, where only the
  // second address does.
  EXPECT_EQ(client.Get(ShortRequest("file:///C:/windows/win.ini"), not_http),
            HttpOutcome::kNotHttp);
  EXPECT_TRUE(not_http.statuses.empty());
}

// Header names match in any letter case and spaces around the number are ignored. Repeated lengths
// count only if they agree: 5 and 5 give 5, while 5 and 6 give none. Trailing letters, a minus
// sign and a number beyond 64 bits (about 1.8e19) also give none. Chunked coding cancels even a
// well-formed 10, because the coding then decides where the body ends.
TEST(AnnouncedContentLength, OnlyOneWellFormedLengthWithoutTransferCoding) {
  const struct {
    const wchar_t* headers;
    std::optional<std::uint64_t> length;
  } cases[] = {
      {L"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n", 1000},
      {L"HTTP/1.0 200 OK\r\ncontent-length:   7 \r\n\r\n", 7},
      {L"HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n", 5},
      {L"HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", std::nullopt},
      {L"HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\n", std::nullopt},
      {L"HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n", std::nullopt},
      {L"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", std::nullopt},
      {L"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nTransfer-Encoding: chunked\r\n\r\n",
       std::nullopt},
      {L"HTTP/1.0 200 OK\r\nServer: x\r\n\r\n", std::nullopt},
  };
  for (const auto& each : cases) {
    // An EXPECT rather than an ASSERT, so one failing case does not keep the later ones from being
    // checked.
    EXPECT_EQ(AnnouncedContentLength(each.headers), each.length)
        << std::wstring(each.headers).size();
  }
}

}  // namespace
}  // namespace orx
