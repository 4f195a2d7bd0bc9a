// The program's side of the download helper: the messages, and how an answer is relayed
// when the helper misbehaves. The real helper against real servers is in
// curl_http_client_test.cpp.
#include "platform/linux/services/helper_process_http_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/linux/parsing/download_frames.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

using download_frames::Frame;
using download_frames::FrameKind;
using download_frames::FrameReader;

// The copy takes its length from the view, with no terminator added. A plain literal ends at its
// first zero byte, so a caller whose data contains zeros has to pass a std::string built with an
// explicit length.
std::vector<std::byte> Bytes(std::string_view text) {
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  return {first, first + text.size()};
}

std::string Text(const std::vector<std::byte>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The frames lie back to back with nothing between them, so a reader has to find each boundary
// from the frame itself. An empty list gives no bytes at all, which the tests use for a helper
// that ends without answering.
std::vector<std::byte> Joined(const std::vector<std::vector<std::byte>>& frames) {
  std::vector<std::byte> all;
  for (const auto& frame : frames) {
    all.insert(all.end(), frame.begin(), frame.end());
  }
  return all;
}

// A helper's whole answer for a five-byte requirements file.
std::vector<std::byte> WholeAnswer() {
  // The announced length of 5 agrees with the body: four characters of "[OS]" and a newline.
  return Joined({download_frames::EncodeStatus({200, 5}),
                 download_frames::EncodeBody(Bytes("[OS]\n")),
                 download_frames::EncodeEnd(HttpOutcome::kCompleted)});
}

TEST(DownloadFrames, ARequestArrivesWholeThroughAStreamReadByteByByte) {
  HttpRequest request;
  // The space and the percent sequence must come through untouched, so the encoding may neither
  // escape nor unescape the address.
  request.url = "https://downloads.example.net/a b/OrxConfig.ini?x=%00";
  request.user_agent = "ORX_PrecheckTool";
  // The limits all differ, so two fields swapped between encoding and decoding would fail the
  // comparisons below.
  request.connect_timeout = std::chrono::milliseconds(1);
  request.send_timeout = std::chrono::milliseconds(2);
  request.receive_timeout = std::chrono::milliseconds(3);
  request.overall_deadline = std::chrono::milliseconds(120000);
  // Zero is a real setting here and has to come back as zero, not as an absent value.
  request.max_redirects = 0;

  FrameReader reader;
  Frame frame;
  // Next is asked before each byte goes in, so it sees every incomplete prefix, from nothing up to
  // all but the last byte, and may not report a frame or an error for any of them.
  for (const std::byte b : download_frames::EncodeRequest(request)) {
    ASSERT_EQ(reader.Next(frame), FrameReader::State::kNeedMore);
    reader.Append(std::span(&b, 1));
  }
  ASSERT_EQ(reader.Next(frame), FrameReader::State::kFrame);
  // Taking the frame must also use up its bytes, leaving nothing half read.
  EXPECT_TRUE(reader.AtFrameBoundary());
  ASSERT_EQ(frame.kind, FrameKind::kRequest);
  const std::optional<HttpRequest> decoded = download_frames::DecodeRequest(frame.payload);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->url, request.url);
  EXPECT_EQ(decoded->user_agent, request.user_agent);
  EXPECT_EQ(decoded->connect_timeout, request.connect_timeout);
  EXPECT_EQ(decoded->send_timeout, request.send_timeout);
  EXPECT_EQ(decoded->receive_timeout, request.receive_timeout);
  EXPECT_EQ(decoded->overall_deadline, request.overall_deadline);
  EXPECT_EQ(decoded->max_redirects, 0);
}

TEST(DownloadFrames, StatusBodyAndEndKeepTheirValues) {
  // 10 × 1024³ is more than 4294967295, the largest 32-bit value, so a length squeezed through 32
  // bits would be noticed.
  const std::uint64_t ten_gibibytes = 10737418240;
  FrameReader reader;
  // All four frames arrive in one piece; each call of Next must take just one and keep the rest
  // for the following calls.
  reader.Append(Joined({download_frames::EncodeStatus({200, ten_gibibytes}),
                        download_frames::EncodeStatus({404, std::nullopt}),
                        download_frames::EncodeBody(Bytes("[OS]\n")),
                        download_frames::EncodeEnd(HttpOutcome::kCertificateRejected)}));
  Frame frame;
  ASSERT_EQ(reader.Next(frame), FrameReader::State::kFrame);
  auto status = download_frames::DecodeStatus(frame.payload);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->status, 200);
  EXPECT_EQ(status->content_length, ten_gibibytes);
  ASSERT_EQ(reader.Next(frame), FrameReader::State::kFrame);
  status = download_frames::DecodeStatus(frame.payload);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->status, 404);
  // An unknown length stays distinct from a length of zero.
  EXPECT_FALSE(status->content_length.has_value());
  ASSERT_EQ(reader.Next(frame), FrameReader::State::kFrame);
  EXPECT_EQ(frame.kind, FrameKind::kBody);
  EXPECT_EQ(Text(frame.payload), "[OS]\n");
  ASSERT_EQ(reader.Next(frame), FrameReader::State::kFrame);
  EXPECT_EQ(download_frames::DecodeEnd(frame.payload), HttpOutcome::kCertificateRejected);
  // An emptied reader waits for more, since it cannot know by itself that the stream is over.
  EXPECT_EQ(reader.Next(frame), FrameReader::State::kNeedMore);
}

TEST(DownloadFrames, BytesThatCannotBeOursAreRefused) {
  Frame frame;
  // The explicit sizes keep the zero bytes. A frame opens with a kind byte and a four-byte length,
  // lowest byte first. The first stream is a complete frame of unknown kind X with the one-byte
  // payload Y. The second announces 1 + 1 × 65536 = 65537 bytes and must be refused on its header
  // alone, before any payload is there.
  for (const std::string& stream : {std::string("X\1\0\0\0Y", 6),
                                    // a payload one byte longer than any frame carries
                                    std::string("B\1\0\1\0", 5)}) {
    FrameReader reader;
    reader.Append(Bytes(stream));
    EXPECT_EQ(reader.Next(frame), FrameReader::State::kMalformed) << stream;
  }
  // A payload that does not fit its message gives no value at all rather than a partly filled one.
  EXPECT_FALSE(download_frames::DecodeStatus(Bytes("short")).has_value());
  EXPECT_FALSE(download_frames::DecodeEnd(Bytes("\x7F")).has_value());
  EXPECT_FALSE(download_frames::DecodeRequest(Bytes("too short for the limits")).has_value());
}

// Records what reaches the sink.
class RecordingSink final : public HttpResponseSink {
 public:
  bool OnStatus(int status, std::optional<std::uint64_t> content_length) override {
    // Statuses are collected in a list so that a second one would show up. The call is recorded
    // even when the sink then refuses it.
    statuses.push_back(status);
    length = content_length;
    return accept_status;
  }
  bool OnBody(std::span<const std::byte> piece) override {
    // Pieces are appended, so the result is the same however the client divides the body.
    body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return true;
  }
  std::vector<int> statuses;
  std::optional<std::uint64_t> length;
  std::string body;
  // Set to false before Get to make the sink turn the answer down at its status.
  bool accept_status = true;
};

// A stand-in helper: reads the request, writes the scripted answer, exits with a code
// or, given a signal, dies of it.
class ScriptedHelper {
 public:
  // A nonzero signal number takes precedence, and the exit code is then ignored.
  ScriptedHelper(const std::vector<std::byte>& answer, int exit_code, int signal_number = 0) {
    // The answer goes into its own file because frames hold zero bytes, which a shell script
    // cannot carry in its text.
    const std::filesystem::path answer_file = dir_.Write("answer", Text(answer));
    // $$ is the shell's own process id, so the process the client started is the one that dies:
    // signal 11 gives "kill -11 $$".
    const std::string ending = signal_number != 0 ? "kill -" + std::to_string(signal_number) + " $$"
                                                  : "exit " + std::to_string(exit_code);
    // The script takes in exactly one encoded Request() before it answers. Tests must therefore
    // send that same request: a longer one would leave bytes unread, and a shorter one would keep
    // head waiting for more input.
    script_ = dir_.Write("helper", "#!/bin/sh\nhead -c " + std::to_string(RequestBytes()) +
                                       " >/dev/null\ncat '" + answer_file.string() + "'\n" +
                                       ending + "\n");
    // The script is started as a program of its own, which needs the execute permission.
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
  }
  [[nodiscard]] const std::filesystem::path& Path() const { return script_; }

  // The script never contacts this address, so no server has to listen there.
  static HttpRequest Request() {
    HttpRequest request;
    request.url = "http://127.0.0.1:9/OrxConfig.ini";
    request.overall_deadline = std::chrono::milliseconds(20000);
    return request;
  }

 private:
  static std::size_t RequestBytes() { return download_frames::EncodeRequest(Request()).size(); }

  testing::TempDir dir_;
  std::filesystem::path script_;
};

TEST(HelperProcessHttpClient, RelaysAWellFormedAnswer) {
  const ScriptedHelper helper(WholeAnswer(), 0);
  HelperProcessHttpClient client(helper.Path());
  RecordingSink sink;
  EXPECT_EQ(client.Get(ScriptedHelper::Request(), sink), HttpOutcome::kCompleted);
  EXPECT_EQ(sink.statuses, std::vector<int>{200});
  EXPECT_EQ(sink.length, 5U);
  EXPECT_EQ(sink.body, "[OS]\n");
}

// The defaults describe the commonest case, a clean exit with a broken-off answer, so a row names
// only what differs.
struct BrokenAnswer {
  const char* what;
  std::vector<std::vector<std::byte>> frames;
  int exit_code = 0;
  HttpOutcome outcome = HttpOutcome::kBrokenOff;
};

// A download counts only if one status, the body and one end arrive in that order, nothing follows
// and the helper exits with 0. A failing exit code overrides even a complete answer, while a
// failure named in the end message is passed on as it is.
TEST(HelperProcessHttpClient, AnAnswerOutOfOrderCutOffOrFailedIsNoDownload) {
  const auto status = download_frames::EncodeStatus({200, 5});
  const auto body = download_frames::EncodeBody(Bytes("[OS]\n"));
  const auto end = download_frames::EncodeEnd(HttpOutcome::kCompleted);
  std::vector<std::byte> cut = body;
  // The header still announces five payload bytes but only four follow, so the output stops in the
  // middle of a frame.
  cut.pop_back();
  const BrokenAnswer cases[] = {
      {"helper failed after a whole answer", {status, body, end}, 1, HttpOutcome::kHelperFailed},
      {"helper's client timed out",
       {status, body, download_frames::EncodeEnd(HttpOutcome::kTimedOut)},
       0,
       HttpOutcome::kTimedOut},
      {"no end", {status, body}},
      {"cut off inside a frame", {status, cut}},
      {"body before the status", {body, status, end}},
      {"end without a status", {end}, 0, HttpOutcome::kOtherFailure},
      {"two statuses", {status, status, body, end}},
      {"something after the end", {status, body, end, body}},
      {"a request from the helper", {download_frames::EncodeRequest(ScriptedHelper::Request())}},
      {"not our bytes", {Bytes("HTTP/1.0 200 OK\r\n\r\n")}},
  };
  for (const BrokenAnswer& answer : cases) {
    const ScriptedHelper helper(Joined(answer.frames), answer.exit_code);
    HelperProcessHttpClient client(helper.Path());
    RecordingSink sink;
    EXPECT_EQ(client.Get(ScriptedHelper::Request(), sink), answer.outcome) << answer.what;
  }
}

// A crash is told as a crash, with the signal, wherever in the answer it came.
TEST(HelperProcessHttpClient, AHelperThatDiedSaysHow) {
  const auto status = download_frames::EncodeStatus({200, 5});
  const auto body = download_frames::EncodeBody(Bytes("[OS]\n"));
  const auto end = download_frames::EncodeEnd(HttpOutcome::kCompleted);
  std::vector<std::byte> cut = body;
  cut.pop_back();
  struct Case {
    // The exit code matters only in rows whose signal number is 0.
    std::vector<std::vector<std::byte>> frames;
    int exit_code;
    int signal_number;
    // This is the text expected from HelperEnd, not the end message of the same name outside the
    // struct.
    std::string end;
  };
  const Case cases[] = {
      {{}, 0, SIGSEGV, "died of signal 11 (SIGSEGV)"},
      {{status, cut}, 0, SIGABRT, "died of signal 6 (SIGABRT)"},
      {{status, body, end}, 0, SIGSYS, "died of signal 31 (SIGSYS)"},
      {{status, body}, 0, SIGKILL, "died of signal 9 (SIGKILL)"},
      {{}, 4, 0, "ended with status 4"},
  };
  // Ctrl-C on the terminal reaches the helper as well: that is a cancellation.
  {
    // SIGINT is the one signal here that does not count as a helper failure.
    const ScriptedHelper interrupted({}, 0, SIGINT);
    HelperProcessHttpClient client(interrupted.Path());
    RecordingSink sink;
    EXPECT_EQ(client.Get(ScriptedHelper::Request(), sink), HttpOutcome::kCancelled);
  }
  for (const Case& c : cases) {
    const ScriptedHelper helper(Joined(c.frames), c.exit_code, c.signal_number);
    HelperProcessHttpClient client(helper.Path());
    RecordingSink sink;
    EXPECT_EQ(client.Get(ScriptedHelper::Request(), sink), HttpOutcome::kHelperFailed) << c.end;
    EXPECT_EQ(client.HelperEnd(), c.end);
  }
}

TEST(HelperProcessHttpClient, ARefusedStatusEndsTheTransfer) {
  const ScriptedHelper helper(WholeAnswer(), 0);
  HelperProcessHttpClient client(helper.Path());
  RecordingSink sink;
  // The helper still writes its body and end, but after the refusal none of the body may reach the
  // sink.
  sink.accept_status = false;
  EXPECT_EQ(client.Get(ScriptedHelper::Request(), sink), HttpOutcome::kRefusedBySink);
  EXPECT_TRUE(sink.body.empty());
}

TEST(HelperProcessHttpClient, ACancelledClientDownloadsAgainOnlyAfterResume) {
  const ScriptedHelper helper(WholeAnswer(), 0);
  HelperProcessHttpClient client(helper.Path());
  RecordingSink cancelled;
  // The cancellation comes before any transfer and must hold: Get may not clear it by starting,
  // and the sink must see nothing. Only Resume lifts it, after which the same client works again.
  client.Cancel();
  EXPECT_EQ(client.Get(ScriptedHelper::Request(), cancelled), HttpOutcome::kCancelled);
  EXPECT_TRUE(cancelled.statuses.empty());
  client.Resume();
  RecordingSink resumed;
  EXPECT_EQ(client.Get(ScriptedHelper::Request(), resumed), HttpOutcome::kCompleted);
  EXPECT_EQ(resumed.body, "[OS]\n");
}

TEST(HelperProcessHttpClient, WithoutAHelperNothingIsDownloaded) {
  const testing::TempDir dir;
  RecordingSink sink;
  // The client is given no path at all, then a path where no file exists; both must end the same
  // way. One sink serves both rounds, so the check after the loop covers them together.
  for (const std::optional<std::filesystem::path>& helper :
       {std::optional<std::filesystem::path>(), std::optional(dir.Path() / "missing")}) {
    HelperProcessHttpClient client(helper);
    EXPECT_EQ(client.Get(ScriptedHelper::Request(), sink), HttpOutcome::kNoClient);
  }
  EXPECT_TRUE(sink.statuses.empty());
}

}  // namespace
}  // namespace orx
