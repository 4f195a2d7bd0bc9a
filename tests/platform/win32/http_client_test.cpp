// WinINet against a server on 127.0.0.1: what reaches the sink, redirects and their
// limits, the overall deadline also against servers that never stop sending, cancel.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/wininet_http_client.h"
#include "winsock_http_server.h"

namespace orx {
namespace {

using testing::WinsockHttpServer;
using namespace std::chrono_literals;

// Runs WinInetHttpClient::Get against local servers that give canned replies by path, and judges
// each run by the HttpOutcome returned and by what the sink was handed. RecordingSink accepts
// everything and keeps it, so a test can also assert that nothing arrived; PickySink refuses at
// the status or past a byte count. Requests start from ShortRequest, whose limits are a few
// seconds; the deadline and cancel tests widen some of them so that only the limit under test can
// end the transfer. The last test needs no server and passes header blocks straight to
// AnnouncedContentLength.
class RecordingSink final : public HttpResponseSink {
 public:
  bool OnStatus(int status, std::optional<std::uint64_t> content_length) override {
    // Appended rather than assigned, so that comparing with {200} also proves the status was
    // handed over exactly once.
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

WinsockHttpServer::Reply Answer(const std::string& bytes) { return {bytes, 0ms, {}, 0ms}; }

// The location goes into the header unchanged, so a path such as "/hop2" tests a relative redirect
// and a full ftp address tests a change of scheme.
WinsockHttpServer::Reply Redirect(const std::string& location) {
  return Answer("HTTP/1.0 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n");
}

// The overall deadline is longer than any single phase limit, and max_redirects keeps its default.
// Tests change single fields on the returned copy.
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
  // Without the header the sink gets nullopt, not 0, and the close of the connection marks the end
  // of the body.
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
  // /hop1 needs two redirects to reach /final. The first uses up the limit of 1, so the second
  // ends the request before the sink sees any status.
  two_hops.max_redirects = 1;
  RecordingSink capped;
  EXPECT_EQ(client.Get(two_hops, capped), HttpOutcome::kTooManyRedirects);
  EXPECT_TRUE(capped.statuses.empty());

  RecordingSink looped;
  // The page redirects to itself, so the default redirect limit has to be reached before the 3 s
  // deadline; otherwise the outcome would be kTimedOut.
  EXPECT_EQ(client.Get(ShortRequest(server.Url("/loop")), looped), HttpOutcome::kTooManyRedirects);

  RecordingSink other_scheme;
  EXPECT_EQ(client.Get(ShortRequest(server.Url("/elsewhere")), other_scheme),
            HttpOutcome::kNotHttp);
  EXPECT_TRUE(other_scheme.statuses.empty());
}

TEST(WinInetHttpClient, NamesASilentServerAClosedPortAndANonHttpAddress) {
  // The reply is held back for 20 s, far past the 1.5 s deadline set below, so no status can have
  // arrived when the request ends.
  const WinsockHttpServer server({
      {"/silent", {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", 20s, {}, 0ms}},
  });
  WinInetHttpClient client;

  HttpRequest request = ShortRequest(server.Url("/silent"));
  request.receive_timeout = 60s;  // only the overall deadline can end this one
  request.overall_deadline = 1500ms;
  RecordingSink silent;
  EXPECT_EQ(client.Get(request, silent), HttpOutcome::kTimedOut);
  EXPECT_TRUE(silent.statuses.empty());

  RecordingSink closed;
  // Counts on nothing listening on port 1 of the loopback address.
  EXPECT_EQ(client.Get(ShortRequest("http://127.0.0.1:1/OrxConfig.ini"), closed),
            HttpOutcome::kCouldNotConnect);
  RecordingSink not_http;
  EXPECT_EQ(client.Get(ShortRequest("file:///C:/windows/win.ini"), not_http),
            HttpOutcome::kNotHttp);
  EXPECT_TRUE(not_http.statuses.empty());
}

// Takes what comes, or refuses the status or the first byte past `takes` bytes, as the
// requirements file's sink refuses an answer too long for it.
class PickySink final : public HttpResponseSink {
 public:
  PickySink(bool refuses_status, std::uint64_t takes)
      : refuses_status_(refuses_status), takes_(takes) {}
  bool OnStatus(int /*status*/, std::optional<std::uint64_t> /*content_length*/) override {
    return !refuses_status_;
  }
  bool OnBody(std::span<const std::byte> piece) override {
    // The whole piece is counted before the comparison, so the piece that crosses the limit is the
    // one refused. With takes_ at 10, a total of 10 is accepted and 11 is not.
    received_ += piece.size();
    return received_ <= takes_;
  }

 private:
  bool refuses_status_;
  std::uint64_t takes_;
  std::uint64_t received_ = 0;
};

TEST(WinInetHttpClient, EndsByTheDeadlineHoweverLongTheServerKeepsSending) {
  const std::string stream(16384, 'x');
  // All bits set is the largest 64-bit value, so the comparison in PickySink::OnBody cannot fail
  // and the sink never ends the transfer.
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  // In the last row the sink takes exactly the 10 announced bytes, so an eleventh byte handed over
  // would turn kCompleted into kRefusedBySink.
  const struct {
    const char* what;
    WinsockHttpServer::Reply reply;
    bool refuses_status;
    std::uint64_t takes;
    HttpOutcome outcome;
  } cases[] = {
      {"10 GiB announced, refused at the status",
       {"HTTP/1.0 200 OK\r\nContent-Length: 10737418240\r\n\r\n", 0ms, stream, 0ms},
       true,
       0,
       HttpOutcome::kRefusedBySink},
      {"10 GiB announced, read until the deadline",
       {"HTTP/1.0 200 OK\r\nContent-Length: 10737418240\r\n\r\n", 0ms, stream, 0ms},
       false,
       kAll,
       HttpOutcome::kTimedOut},
      {"an endless body without a length",
       {"HTTP/1.0 200 OK\r\n\r\n", 0ms, stream, 0ms},
       false,
       kAll,
       HttpOutcome::kTimedOut},
      {"a byte now and then",
       {"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n", 0ms, "x", 200ms},
       false,
       kAll,
       HttpOutcome::kTimedOut},
      // WinINet hands over the announced bytes only and ignores the rest.
      {"more body than announced",
       {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n0123456789", 0ms, stream, 0ms},
       false,
       10,
       HttpOutcome::kCompleted},
  };
  // One client serves all the cases, so each later case also shows that a refused or timed-out
  // transfer leaves it usable.
  WinInetHttpClient client;
  for (const auto& each : cases) {
    // A server of its own: an abandoned transfer may keep its connection for a while.
    const WinsockHttpServer server({{"/file", each.reply}});
    HttpRequest request = ShortRequest(server.Url("/file"));
    // Kept far above the deadline so that a receive timeout cannot be what ends a case. The slow
    // server would need about 200 s for its 1000 bytes at one per 200 ms, so the 2 s deadline must
    // cut in between bytes that do keep arriving.
    request.receive_timeout = 60s;
    request.overall_deadline = 2s;
    PickySink sink(each.refuses_status, each.takes);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Get(request, sink), each.outcome) << each.what;
    // Far below anything the server could hold a draining close for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << each.what;
  }
}

TEST(WinInetHttpClient, CancelEndsTheRequestInProgressAndEveryOneUntilResumed) {
  const WinsockHttpServer silent({{"/silent", {"HTTP/1.0 200 OK\r\n\r\n", 20s, {}, 0ms}}});
  const WinsockHttpServer answering(
      {{"/ok", Answer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok")}});
  WinInetHttpClient client;
  HttpRequest request = ShortRequest(silent.Url("/silent"));
  // Both limits lie far beyond the 20 s silence of the server, so an end within 10 s can only come
  // from Cancel.
  request.receive_timeout = 60s;
  request.overall_deadline = 60s;
  std::thread user([&client] {
    // Gives Get time to be waiting for the reply. Should Cancel still come first, the outcome is
    // the same, because a cancel holds until Resume.
    std::this_thread::sleep_for(300ms);
    client.Cancel();
  });
  RecordingSink held;
  const auto start = std::chrono::steady_clock::now();
  // Must not become an ASSERT: returning from the test before the join would destroy a joinable
  // thread, which terminates the process.
  EXPECT_EQ(client.Get(request, held), HttpOutcome::kCancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  user.join();

  RecordingSink while_cancelled;
  // This server answers at once, so kCancelled here shows that the earlier cancel is remembered,
  // not that a transfer was interrupted.
  EXPECT_EQ(client.Get(ShortRequest(answering.Url("/ok")), while_cancelled),
            HttpOutcome::kCancelled);
  client.Resume();
  RecordingSink resumed;
  EXPECT_EQ(client.Get(ShortRequest(answering.Url("/ok")), resumed), HttpOutcome::kCompleted);
  EXPECT_EQ(resumed.body, "ok");
}

TEST(AnnouncedContentLength, OnlyOneWellFormedLengthWithoutTransferCoding) {
  // The header name matches in either case and blanks around the number are dropped. Repeated
  // headers count only if they agree: 5 and 5 give 5, while 5 and 6 give nothing. Trailing
  // letters, a sign, or a number beyond 18446744073709551615 also give nothing, and so does a
  // transfer coding beside a valid length.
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
    EXPECT_EQ(AnnouncedContentLength(each.headers), each.length)
        << std::wstring(each.headers).size();
  }
}

}  // namespace
}  // namespace orx
