// The download helper's confinement: the real helper during a real loopback download,
// read from /proc, and a probe running the same confinement that tries what the helper
// must never do. These tests run as root on CI and as a user on a developer's machine;
// both show the same rights except the change of user, which needs root.
#include "platform/linux/services/download_confinement.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/services/helper_process_http_client.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

using std::chrono::milliseconds;
using testing::LoopbackHttpServer;

class KeepingSink final : public HttpResponseSink {
 public:
  bool OnStatus(int code, std::optional<std::uint64_t> /*length*/) override {
    status = code;
    return true;
  }
  bool OnBody(std::span<const std::byte> piece) override {
    body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return true;
  }
  int status = 0;
  std::string body;
};

// The children of this process whose name is the helper's (cut to 15 characters).
std::vector<pid_t> HelperChildren() {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    const std::size_t open = line.find('(');
    if (close == std::string::npos || open == std::string::npos) {
      continue;
    }
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == getpid() && line.substr(open + 1, close - open - 1) == "orx-precheck-do") {
      found.push_back(std::stoi(name));
    }
  }
  return found;
}

// The fields of /proc/<pid>/status.
std::map<std::string, std::string> StatusOf(pid_t pid) {
  std::map<std::string, std::string> fields;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      const std::size_t value = line.find_first_not_of(" \t", colon + 1);
      fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
  }
  return fields;
}

bool AllNonZero(const std::string& ids) {
  std::istringstream each(ids);
  int count = 0;
  for (long id = 0; each >> id; ++count) {
    if (id == 0) {
      return false;
    }
  }
  return count == 4;
}

// A name for this machine that the system resolves to loopback addresses only, so that
// the confined helper also looks a name up (libcurl does it on a thread of its own,
// through the system's resolver and its files) while the traffic stays on loopback. The
// machine's own name where /etc/hosts gives it 127.0.0.1 (as Debian's installer writes
// it); otherwise "localhost", which libcurl answers itself without a look-up.
std::string LoopbackName() {
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) {
    return "localhost";
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.data(), nullptr, &hints, &found) != 0) {
    return "localhost";
  }
  bool loopback_only = true;
  for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
    if (each->ai_family == AF_INET) {
      const auto* address = reinterpret_cast<const sockaddr_in*>(each->ai_addr);
      loopback_only = loopback_only && (ntohl(address->sin_addr.s_addr) >> 24) == 127;
    } else if (each->ai_family == AF_INET6) {
      const auto* address = reinterpret_cast<const sockaddr_in6*>(each->ai_addr);
      loopback_only = loopback_only && IN6_IS_ADDR_LOOPBACK(&address->sin6_addr);
    } else {
      loopback_only = false;
    }
  }
  freeaddrinfo(found);
  return loopback_only ? std::string(name.data()) : "localhost";
}

TEST(DownloadConfinement, TheHelperDownloadsWithoutRootCapabilitiesOrFreeSystemCalls) {
  LoopbackHttpServer server;
  const std::string body = "[OS]\r\nMinVersion=10\r\n";
  // Part of the body, then a pause long enough to look at the helper mid-download.
  server.Serve("/OrxConfig.ini", LoopbackHttpServer::Stall("HTTP/1.0 200 OK\r\nContent-Length: " +
                                                               std::to_string(body.size()) + "\r\n",
                                                           body, 4, milliseconds(3000)));
  // Whatever proxy the machine names, the traffic stays on loopback.
  HelperProcessHttpClient client(std::filesystem::path(ORX_DOWNLOAD_HELPER),
                                 {"no_proxy=*", "http_proxy=", "all_proxy="});
  HttpRequest request;
  request.url = "http://" + LoopbackName() + ":" + std::to_string(server.Port()) + "/OrxConfig.ini";
  request.receive_timeout = milliseconds(10000);
  KeepingSink sink;
  HttpOutcome outcome = HttpOutcome::kOtherFailure;
  std::thread download([&] { outcome = client.Get(request, sink); });

  std::map<std::string, std::string> status;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (status.empty() && std::chrono::steady_clock::now() < give_up) {
    // Looked at once the server has the request: the helper has read its own and is
    // talking to the network.
    if (!server.Requests().empty()) {
      for (const pid_t pid : HelperChildren()) {
        status = StatusOf(pid);
      }
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  download.join();
  ASSERT_FALSE(status.empty()) << "the helper was not seen during the download";
  EXPECT_TRUE(AllNonZero(status["Uid"])) << status["Uid"];
  EXPECT_TRUE(AllNonZero(status["Gid"])) << status["Gid"];
  EXPECT_EQ(status["CapEff"], "0000000000000000");
  EXPECT_EQ(status["CapPrm"], "0000000000000000");
  EXPECT_EQ(status["CapAmb"], "0000000000000000");
  EXPECT_EQ(status["NoNewPrivs"], "1");
  EXPECT_EQ(status["Seccomp"], "2");
  if (geteuid() == 0) {
    // Started by root: the groups and the bounding set are given up too.
    EXPECT_EQ(status["Groups"], "");
    EXPECT_EQ(status["CapBnd"], "0000000000000000");
  }
  EXPECT_EQ(outcome, HttpOutcome::kCompleted);
  EXPECT_EQ(sink.status, 200);
  EXPECT_EQ(sink.body, body);
}

// A fault inside the confined helper is still told: its trace (which must get by with
// the calls the filter allows) names the program's own functions, and the program names
// the signal instead of a connection that broke off.
TEST(DownloadConfinement, AFaultInTheConfinedHelperIsToldWithItsStackAndSignal) {
  LoopbackHttpServer server;
  server.Serve("/OrxConfig.ini", LoopbackHttpServer::AfterSilence(
                                     milliseconds(8000), LoopbackHttpServer::Ok("[OS]\n")));
  HelperProcessHttpClient client(std::filesystem::path(ORX_DOWNLOAD_HELPER),
                                 {"no_proxy=*", "http_proxy=", "all_proxy="});
  HttpRequest request;
  request.url = server.Url("/OrxConfig.ini");
  request.receive_timeout = milliseconds(15000);
  const testing::TempDir scratch;
  const std::filesystem::path errors = scratch.Path() / "errors.txt";
  // The helper writes to the standard error it inherits from this process.
  const int saved_errors = dup(STDERR_FILENO);
  const int error_file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(error_file, 0);
  dup2(error_file, STDERR_FILENO);
  KeepingSink sink;
  HttpOutcome outcome = HttpOutcome::kCompleted;
  std::thread download([&] { outcome = client.Get(request, sink); });
  bool sent = false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!sent && std::chrono::steady_clock::now() < give_up) {
    if (!server.Requests().empty()) {
      for (const pid_t pid : HelperChildren()) {
        sent = kill(pid, SIGSEGV) == 0;
      }
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  download.join();
  dup2(saved_errors, STDERR_FILENO);
  close(saved_errors);
  close(error_file);
  ASSERT_TRUE(sent) << "the helper was not seen during the download";
  EXPECT_EQ(outcome, HttpOutcome::kHelperFailed);
  EXPECT_EQ(client.HelperEnd(), "died of signal 11 (SIGSEGV)");
  std::ifstream in(errors);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("orx-precheck-download: fatal signal SIGSEGV (11)"), std::string::npos)
      << text;
  // The download was waiting inside the client's Get, under libcurl: the helper's own
  // function is named, not only an offset into the file.
  EXPECT_NE(text.find("CurlHttpClient"), std::string::npos) << text;
}

struct ProbeRun {
  int exit_status = -1;
  std::string output;
};

ProbeRun RunProbe(const std::string& mode, const std::string& action,
                  const std::filesystem::path& path, const testing::TempDir& scratch) {
  const std::filesystem::path output = scratch.Path() / "probe-output";
  std::vector<std::string> words{ORX_CONFINEMENT_PROBE, mode, action, path.string()};
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  char* no_environment[] = {nullptr};
  ProbeRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), no_environment) == 0) {
    int status = 0;
    (void)waitpid(pid, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(output);
  run.output.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

TEST(DownloadConfinement, TheProbeCannotWriteAFileRunAProgramOrReadOutsideWhatTlsNeeds) {
  // Open to everybody, so that only the confinement, and not the user the probe becomes,
  // can refuse the probe.
  const testing::TempDir folder;
  const testing::TempDir scratch;
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  const std::filesystem::path secret = folder.Write("secret.txt", "not for the network");
  std::filesystem::permissions(secret, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  const std::filesystem::path written = folder.Path() / "written.txt";

  // The control: unconfined, each action is done.
  EXPECT_EQ(RunProbe("unconfined", "write", written, scratch).exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists(written));
  std::filesystem::remove(written);
  EXPECT_EQ(RunProbe("unconfined", "exec", "/bin/true", scratch).exit_status, 0);
  EXPECT_EQ(RunProbe("unconfined", "read", secret, scratch).exit_status, 0);

  const ProbeRun write = RunProbe("confined", "write", written, scratch);
  EXPECT_EQ(write.exit_status, 1) << write.output;
  EXPECT_FALSE(std::filesystem::exists(written));
  const ProbeRun exec = RunProbe("confined", "exec", "/bin/true", scratch);
  EXPECT_EQ(exec.exit_status, 1) << exec.output;
  if (geteuid() == 0) {
    EXPECT_EQ(write.output.rfind("uid 0 ", 0), std::string::npos) << write.output;
  }

  // What TLS and name resolution read stays readable.
  for (const char* needed : {"/etc/ssl/certs/ca-certificates.crt", "/etc/hosts"}) {
    if (std::filesystem::exists(needed)) {
      const ProbeRun read = RunProbe("confined", "read", needed, scratch);
      EXPECT_EQ(read.exit_status, 0) << needed << ": " << read.output;
    }
  }
  const ProbeRun read = RunProbe("confined", "read", secret, scratch);
  if (read.output.find("landlock 1") == std::string::npos) {
    GTEST_SKIP() << "this kernel offers no Landlock, so reading is limited by file "
                    "permissions only: "
                 << read.output;
  }
  EXPECT_EQ(read.exit_status, 1) << read.output;
}

}  // namespace
}  // namespace orx
