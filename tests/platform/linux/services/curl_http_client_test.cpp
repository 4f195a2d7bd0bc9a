// The download end to end: the libcurl client against real servers on 127.0.0.1, with
// the requirements file beside a program in a temporary folder. Every case runs twice:
// with libcurl in this process, and through the download helper the program uses.
#include "platform/linux/services/curl_http_client.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // setenv, unsetenv
#include <sys/stat.h>

#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <utility>

#include "config/config_acquisition.h"
#include "config/config_problem_text.h"
#include "platform/linux/services/helper_process_http_client.h"
#include "support/fakes.h"
#include "support/loopback_http_server.h"
#include "support/requirements_bodies.h"
#include "support/self_signed_tls_server.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

using std::chrono::milliseconds;
using testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

const std::string kConfigPath = "/corvane/orx/precheck/OrxConfig.ini";
const std::string kLocalCopy = "[VOLUME]\nFSSupported=Local\n";
const std::string kServedRequirements = "[VOLUME]\nFSSupported=FromServer\n";
// Ends after the Content-Length line, without the blank line that closes an HTTP head; whoever
// sends it raw must add that. It is built from kServedRequirements, so it has to stay below it:
// constants in one file are initialized in the order they are written.
const std::string kOkHead =
    "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(kServedRequirements.size()) + "\r\n";

// Sets environment variables for one test and puts the earlier values back afterwards.
class ScopedEnvironment {
 public:
  // Used through Set and Unset alone, since a direct setenv would leave nothing to restore. The
  // environment belongs to the whole process, so a value left behind would reach the tests that
  // run later.
  ScopedEnvironment() = default;
  // A copy would carry the same saved values and write them back a second time, perhaps in the
  // middle of another test.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        // A variable that did not exist before is removed again, not set to an empty text, because
        // programs can tell the two apart.
        unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const std::string& value) {
    Save(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    unsetenv(name.c_str());
  }

 private:
  void Save(const std::string& name) {
    // Only the first change of a name is recorded. The proxy test unsets no_proxy after the
    // fixture has already set it; saving again would store the fixture's value and lose the
    // machine's own.
    if (saved_.count(name) == 0) {
      // The text is copied into a string at once, because a later setenv or unsetenv of the same
      // name may invalidate the pointer getenv returned.
      const char* value = getenv(name.c_str());
      saved_[name] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

enum class ClientKind { kInProcess, kHelperProcess };

std::string KindName(ClientKind kind) {
  return kind == ClientKind::kInProcess ? "InProcess" : "HelperProcess";
}

std::unique_ptr<HttpClient> MakeClient(ClientKind kind) {
  if (kind == ClientKind::kInProcess) {
    return std::make_unique<CurlHttpClient>();
  }
  // The build passes in the path of the helper program, so this variant needs that program built
  // before the test runs.
  return std::make_unique<HelperProcessHttpClient>(std::filesystem::path(ORX_DOWNLOAD_HELPER));
}

// Holds what one download needs: a folder with a local copy, a fake kernel, the client under test
// and a server. The member order matters: `http` refers to `*client`, so `client` must come first,
// and `environment` comes before both so that it is restored only after client and server are
// gone.
class HttpDownloadFixture : public ::testing::Test {
 protected:
  // The client is made before the variables below change, and the proxy test changes them later
  // still, so a client has to look at the environment when it sends a request, not when it is
  // constructed.
  explicit HttpDownloadFixture(ClientKind kind) : client(MakeClient(kind)), http(*client) {
    // Whatever proxy the machine uses, test traffic stays on 127.0.0.1.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      // HTTP_PROXY in capitals need not be listed, because libcurl deliberately ignores that
      // spelling.
      environment.Unset(name);
    }
    environment.Set("no_proxy", "127.0.0.1,localhost");
    environment.Set("NO_PROXY", "127.0.0.1,localhost");
    // Each test starts with a local copy whose value differs from the served one, so the file's
    // content alone tells whether a refresh replaced it.
    dir.Write("OrxConfig.ini", kLocalCopy);
  }

  // The receive limit is a second; the silences the servers keep are several times
  // longer and end in a valid answer, so a limit that does not work shows as a success.
  static HttpRequest Request(std::string url) {
    // The connect and send limits are generous so that a slow machine does not trip them; the
    // tests about silence rely on the receive limit, and the drip test on the overall deadline.
    HttpRequest request;
    request.url = std::move(url);
    request.connect_timeout = milliseconds(5000);
    request.send_timeout = milliseconds(5000);
    request.receive_timeout = milliseconds(1000);
    request.overall_deadline = milliseconds(30000);
    return request;
  }

  ConfigDownload Refresh(const HttpRequest& request) {
    return RefreshConfigFile(kernel, http, request, dir.Path());
  }
  ConfigDownload Refresh() { return Refresh(Request(server.Url(kConfigPath))); }

  [[nodiscard]] std::string LocalFile() const {
    return testing::ReadBytes(dir.Path() / "OrxConfig.ini");
  }
  // Looks for the file a download is first written to, under a name apart from OrxConfig.ini. It
  // must be gone after success and failure alike.
  [[nodiscard]] bool TargetRemains() const {
    return std::filesystem::exists(dir.Path() / "downloaded_orxConfig.ini");
  }

  ScopedEnvironment environment;
  testing::TempDir dir;
  testing::FakeKernel kernel;
  std::unique_ptr<HttpClient> client;
  HttpClient& http;
  LoopbackHttpServer server;
};

class HttpDownloadTest : public HttpDownloadFixture,
                         public ::testing::WithParamInterface<ClientKind> {
 protected:
  HttpDownloadTest() : HttpDownloadFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Clients, HttpDownloadTest,
                         ::testing::Values(ClientKind::kInProcess, ClientKind::kHelperProcess),
                         [](const ::testing::TestParamInfo<ClientKind>& case_info) {
                           // The generated name becomes part of the test's name, where GoogleTest
                           // accepts only letters, digits and underscores.
                           return KindName(case_info.param);
                         });

TEST_P(HttpDownloadTest, ReplacesTheFileWithAPlainUncachedHttp10Get) {
  server.Serve(kConfigPath, LoopbackHttpServer::Ok(kServedRequirements));
  Refresh();
  EXPECT_EQ(LocalFile(), kServedRequirements);
  EXPECT_FALSE(TargetRemains());

  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1U);
  const std::string& head = requests[0];
  // Compares the whole first line up to its line break, so a different version or an altered path
  // fails as well.
  EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET " + kConfigPath + " HTTP/1.0");
  for (const char* header : {"\r\nUser-Agent: ORX_PrecheckTool\r\n", "\r\nAccept: */*\r\n",
                             "\r\nPragma: no-cache\r\n", "\r\nCache-Control: no-cache\r\n"}) {
    // Each header is searched with the line breaks on both sides, so a longer name or value that
    // merely contains the text does not count.
    EXPECT_NE(head.find(header), std::string::npos) << header << " missing in\n" << head;
  }
}

TEST_P(HttpDownloadTest, BodiesAroundTheBlockSizeArriveByteForByte) {
  // Pairs a body size with the file sizes the fake kernel records at each force. Data goes out in
  // blocks of 16384 bytes: 16385 gives one full block and one more byte, and 50000 gives three
  // blocks (49152) and a rest of 848. An exact 16384 is forced once, with no empty block after it.
  const std::pair<std::size_t, std::vector<std::uintmax_t>> cases[] = {
      {16384, {16384}}, {16385, {16384, 16385}}, {50000, {16384, 32768, 49152, 50000}}};
  for (const auto& [size, file_size_at_each_force] : cases) {
    const std::string body = testing::RequirementsFileOfSize(size);
    server.Serve(kConfigPath, LoopbackHttpServer::Ok(body));
    // The fake kernel lives through all three cases, so the sizes of the previous one have to be
    // dropped first.
    kernel.forced_sizes.clear();
    Refresh();
    EXPECT_EQ(LocalFile(), body) << size;
    EXPECT_EQ(kernel.forced_sizes, file_size_at_each_force) << size;
  }
}

TEST_P(HttpDownloadTest, FollowsUpToFiveRedirects) {
  // The configured path leads to /hop1, and the loop leads from /hop1 on to /hop5: one redirect
  // plus four, the five that are allowed.
  server.Serve(kConfigPath, LoopbackHttpServer::Redirect("/hop1"));
  for (int hop = 1; hop < 5; ++hop) {
    server.Serve("/hop" + std::to_string(hop),
                 LoopbackHttpServer::Redirect("/hop" + std::to_string(hop + 1)));
  }
  server.Serve("/hop5", LoopbackHttpServer::Ok(kServedRequirements));
  Refresh();
  EXPECT_EQ(LocalFile(), kServedRequirements);
  // Five redirects and the final answer make six requests, which shows that no hop was skipped or
  // asked twice.
  EXPECT_EQ(server.Requests().size(), 6U);
}

// The server's copy with its length, after `status_line`.
Reply WithStatusLine(const std::string& status_line) {
  // The length is correct and the body valid, so the status line is the only thing that can decide
  // whether the answer is accepted.
  return LoopbackHttpServer::Raw(
      status_line + "\r\nContent-Length: " + std::to_string(kServedRequirements.size()) + "\r\n",
      kServedRequirements);
}

TEST_P(HttpDownloadTest, StatusLineWithoutAReasonIsAccepted) {
  server.Serve(kConfigPath, WithStatusLine("HTTP/1.0 200"));
  Refresh();
  EXPECT_EQ(LocalFile(), kServedRequirements);
}

// One answer the client must turn down. The routes are served as given, the configured path among
// them, and the test then expects this reason and an untouched local file.
struct Refusal {
  const char* id;  // also the test's name
  // Why the download failed, as the terminal names it.
  const char* reason;
  std::vector<std::pair<std::string, Reply>> routes;
  // Long enough not to interfere with the other cases. The drip case lowers it to 3000 ms, while
  // its body would take well over nine seconds.
  milliseconds overall_deadline{30000};
};

// GoogleTest finds this function by its name and argument type; without it, a failure would print
// the struct as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.id; }

std::vector<Refusal> Refusals() {
  using S = LoopbackHttpServer;
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // Draws int and narrows afterwards, because the standard does not allow char as the type of this
  // distribution.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string noise(4096, '\0');
  for (char& c : noise) {
    c = static_cast<char>(byte(random));
  }
  // One hop more than the limit: the configured path and /hop1 to /hop5 redirect, six in all.
  // /hop6 holds a valid file, so a client that followed them all would replace the local copy and
  // fail the test.
  std::vector<std::pair<std::string, Reply>> six_hops{{kConfigPath, S::Redirect("/hop1")}};
  for (int hop = 1; hop < 6; ++hop) {
    six_hops.emplace_back("/hop" + std::to_string(hop),
                          S::Redirect("/hop" + std::to_string(hop + 1)));
  }
  six_hops.emplace_back("/hop6", S::Ok(kServedRequirements));
  // Announces 10 * 2^30 bytes, more than 32 bits can hold, but sends only the short body. The
  // expected reason is the announced length, not a body cut short, so the client must refuse on
  // the head alone.
  Reply huge = S::Raw("HTTP/1.0 200 OK\r\nContent-Length: 10737418240\r\n", kServedRequirements);
  huge.hold_open = true;

  // Most bodies are valid requirements files on purpose: if the client overlooked the flaw in the
  // answer, the local file would change and the test would notice.
  return {
      {"NotFound", "status 404", {{kConfigPath, S::Status(404, "Not Found", kServedRequirements)}}},
      {"ProxyAuthenticationRequired",
       "status 407",
       {{kConfigPath, S::Status(407, "Proxy Authentication Required", kServedRequirements)}}},
      {"ZeroLength", "the answer announces no length", {{kConfigPath, S::Ok("")}}},
      {"ChunkedWithoutLength",
       "the answer announces no length",
       {{kConfigPath, S::Chunked(kServedRequirements)}}},
      {"EndsAtCloseWithoutLength",
       "the answer announces no length",
       {{kConfigPath, S::Raw("HTTP/1.0 200 OK\r\n", kServedRequirements)}}},
      {"CutShort",
       "fewer bytes than announced",
       {{kConfigPath, S::Raw("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n", kServedRequirements)}}},
      // The first 100 bytes alone would pass for a requirements file cut mid-line.
      {"LongerThanItsLength",
       "more bytes than announced",
       {{kConfigPath, S::Raw("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n",
                             testing::RequirementsFileOfSize(5000))}}},
      // Only a status line that parses to 200 accepts a body; libcurl alone is lenient.
      {"StatusLineWithoutCode",
       "no valid status line",
       {{kConfigPath, WithStatusLine("HTTP/1.0 OK")}}},
      {"StatusCodeAfterTwoBlanks",
       "no valid status line",
       {{kConfigPath, WithStatusLine("HTTP/1.0  200 OK")}}},
      {"StatusCodeRunningIntoTheReason",
       "no valid status line",
       {{kConfigPath, WithStatusLine("HTTP/1.0 200OK")}}},
      {"FourDigitStatusCode",
       "no valid status line",
       {{kConfigPath, WithStatusLine("HTTP/1.0 2000 OK")}}},
      {"StatusLineWithABrokenVersion",
       "no valid status line",
       {{kConfigPath, WithStatusLine("HTTp/1.1HTTP/:.1 200 OK")}}},
      {"HtmlPage",
       "the answer is no requirements file",
       {{kConfigPath, S::Ok("<!DOCTYPE html>\n<html><body>Please sign in</body></html>\n")}}},
      {"RandomBytes", "the answer is no requirements file", {{kConfigPath, S::Ok(noise)}}},
      {"TenGibibyteLength", "too long (10737418240 bytes announced)", {{kConfigPath, huge}}},
      {"RedirectLoop",
       "too many redirects",
       {{kConfigPath, S::Redirect("/loop")}, {"/loop", S::Redirect("/loop")}}},
      {"SixRedirects", "too many redirects", six_hops},
      {"SilentServer",
       "timed out",
       {{kConfigPath, S::AfterSilence(milliseconds(8000), S::Ok(kServedRequirements))}}},
      {"StallMidBody",
       "timed out",
       {{kConfigPath, S::Stall(kOkHead, kServedRequirements, 10, milliseconds(8000))}}},
      // 33 bytes, a third of a second apart: each byte well within the receive limit,
      // the whole body well beyond the deadline.
      {"DripFeed",
       "timed out",
       {{kConfigPath, S::Drip(kOkHead, kServedRequirements, milliseconds(300))}},
       milliseconds(3000)},
  };
}

class RefusedHttpAnswers : public HttpDownloadFixture,
                           public ::testing::WithParamInterface<std::tuple<ClientKind, Refusal>> {
 protected:
  RefusedHttpAnswers() : HttpDownloadFixture(std::get<0>(GetParam())) {}
};

TEST_P(RefusedHttpAnswers, KeepTheLocalFile) {
  const Refusal& refusal = std::get<1>(GetParam());
  for (const auto& [target, reply] : refusal.routes) {
    // All routes are in place before the request goes out, since a redirect may ask for the next
    // one immediately.
    server.Serve(target, reply);
  }
  HttpRequest request = Request(server.Url(kConfigPath));
  request.overall_deadline = refusal.overall_deadline;
  // The reason is checked along with the file, because a download that failed for some other cause
  // would leave the local copy untouched too.
  EXPECT_EQ(DownloadFailureReason(Refresh(request)), refusal.reason);
  EXPECT_EQ(LocalFile(), kLocalCopy);
  EXPECT_FALSE(TargetRemains());
}

TEST_P(HttpDownloadTest, AnAddressWhereNothingListensIsNamedAsSuch) {
  // Takes a loopback port without a listener, so the connection is refused at once instead of
  // running into the connect limit.
  const std::string url =
      "http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort()) + "/OrxConfig.ini";
  EXPECT_EQ(DownloadFailureReason(Refresh(Request(url))),
            "connection refused or server unreachable");
  EXPECT_EQ(LocalFile(), kLocalCopy);
}

INSTANTIATE_TEST_SUITE_P(
    Http, RefusedHttpAnswers,
    ::testing::Combine(::testing::Values(ClientKind::kInProcess, ClientKind::kHelperProcess),
                       ::testing::ValuesIn(Refusals())),
    [](const ::testing::TestParamInfo<std::tuple<ClientKind, Refusal>>& case_info) {
      // Joins client and case, as in HelperProcess_CutShort. The ids must therefore be unique and
      // free of blanks and punctuation.
      return KindName(std::get<0>(case_info.param)) + "_" + std::get<1>(case_info.param).id;
    });

TEST_P(HttpDownloadTest, TakesTheProxyFromTheEnvironment) {
  // The proxy is the loopback server; the host name is never looked up.
  const std::string url = "http://config.test" + kConfigPath;
  environment.Set("http_proxy", server.Url(""));
  environment.Unset("no_proxy");
  environment.Unset("NO_PROXY");

  // A client asks a proxy for the full address, not just the path, so the whole URL is the target
  // to serve here.
  server.Serve(url, LoopbackHttpServer::Status(407, "Proxy Authentication Required", ""));
  Refresh(Request(url));
  EXPECT_EQ(LocalFile(), kLocalCopy);

  server.Serve(url, LoopbackHttpServer::Ok(kServedRequirements));
  Refresh(Request(url));
  EXPECT_EQ(LocalFile(), kServedRequirements);
  // The same client is used for both refreshes, so the refusal by the proxy must not keep the
  // second attempt from succeeding.
  ASSERT_EQ(server.Requests().size(), 2U);
  // rfind with position 0 tests for a prefix: the request line has to carry the complete URL, as
  // only a request to a proxy does.
  EXPECT_EQ(server.Requests()[1].rfind("GET " + url + " HTTP/1.0\r\n", 0), 0U);
}

TEST_P(HttpDownloadTest, ReadOnlyConfigFileIsKept) {
  // Marked read-only by its permissions; root could write it, the refresh does not.
  std::filesystem::permissions(dir.Path() / "OrxConfig.ini",
                               std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
  // The server offers a good file, so the permissions of the local one are the only obstacle.
  server.Serve(kConfigPath, LoopbackHttpServer::Ok(kServedRequirements));
  EXPECT_EQ(DownloadFailureReason(Refresh()),
            "the local OrxConfig.ini cannot be replaced (read-only) and was kept");
  EXPECT_EQ(LocalFile(), kLocalCopy);
  EXPECT_FALSE(TargetRemains());
}

TEST_P(HttpDownloadTest, UnwritableFolderKeepsTheLocalFile) {
  server.Serve(kConfigPath, LoopbackHttpServer::Ok(kServedRequirements));

  // Permissions do not stop root, so the download target is blocked by a folder of its
  // name instead: it cannot be created, as in a folder without write access.
  std::filesystem::create_directories(dir.Path() / "downloaded_orxConfig.ini" / "occupied");
  // The folder has an entry of its own, so a plain remove of the target's name cannot clear it out
  // of the way.
  Refresh();
  EXPECT_EQ(LocalFile(), kLocalCopy);

  // Not even root can create a file in /proc.
  kernel.executable = "/proc/orx-precheck";
  HttpRequest request = Request(server.Url(kConfigPath));
  // This call is given no folder, so the place comes from the fake kernel's executable path. /proc
  // has no local copy to fall back on, which makes the result an error and not merely a failed
  // refresh.
  EXPECT_EQ(AcquireConfigFile(kernel, http, request.url).code, result::kConfigUnavailable);
  EXPECT_FALSE(std::filesystem::exists("/proc/downloaded_orxConfig.ini"));
}

// The same server with its certificate trusted explicitly, to show that nothing but
// trust stands between the client and the file.
std::optional<std::string> FetchTrusting(const std::string& url,
                                         const std::filesystem::path& certificate) {
  // Uses libcurl directly, without the client under test, so its result speaks for the server
  // alone.
  CURL* curl = curl_easy_init();
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, certificate.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // The plus sign turns the lambda into an ordinary function pointer. curl_easy_setopt takes
  // variable arguments, where no such conversion would happen by itself.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        // libcurl takes any other number as a write error and aborts the transfer.
        return size * count;
      });
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return code == CURLE_OK ? std::optional<std::string>(body) : std::nullopt;
}

TEST_P(HttpDownloadTest, HttpsWithAnUntrustedCertificateIsRefused) {
  testing::TempDir site;
  // The file holds a complete answer, head included, and the added line break supplies the blank
  // line that kOkHead lacks. The trusting fetch gets back only the body, so the head is understood
  // as one.
  site.Write("OrxConfig.ini", kOkHead + "\r\n" + kServedRequirements);
  const testing::SelfSignedTlsServer tls(site.Path());
  // The control comes first and stops the test if it fails: a broken server would otherwise make
  // the refusal below look right for the wrong reason.
  ASSERT_EQ(FetchTrusting(tls.Url("OrxConfig.ini"), tls.Certificate()), kServedRequirements);

  EXPECT_EQ(DownloadFailureReason(Refresh(Request(tls.Url("OrxConfig.ini")))), "bad certificate");
  EXPECT_EQ(LocalFile(), kLocalCopy);
  EXPECT_FALSE(TargetRemains());
}

}  // namespace
}  // namespace orx
