// https through WinINet against TLS servers on 127.0.0.1 that the Windows stage starts
// (tests/platform/win32/run-windows-tests.sh), with throwaway certificates made at test time:
// a good server certificate, one that names another host, one from an authority nobody
// trusts, and an expired one. The test authority is put into the Wine prefix's machine
// roots by orx_trust_authority.exe before this process starts, which is the only way
// Wine's WinINet sees it (docs/windows.md). The good one must replace the local file;
// each bad one must be refused as a certificate and leave the local file alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "config/config_acquisition.h"
#include "platform/win32/win32_kernel_services.h"
#include "platform/win32/wininet_http_client.h"

namespace orx {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct HttpsCase {
  const char* server;
  HttpOutcome outcome;
  int status;
  bool replaced;
};

TEST(WinInetHttps, OnlyAGoodCertificateReplacesTheLocalFile) {
  const char* servers = std::getenv("ORX_TLS_TEST_DIR");
  if (servers == nullptr) {
    GTEST_SKIP() << "needs the TLS servers that tests/platform/win32/run-windows-tests.sh starts";
  }
  const fs::path folder(servers);
  std::map<std::string, std::string> ports;
  std::istringstream lines(ReadAll(folder / "ports"));
  for (std::string name, port; lines >> name >> port;) {
    ports[name] = port;
  }
  const std::string served = ReadAll(folder / "served.ini");
  ASSERT_FALSE(served.empty());

  Win32KernelServices kernel;
  WinInetHttpClient client;
  const fs::path program_folder =
      fs::temp_directory_path() / ("orx https test " + std::to_string(GetCurrentProcessId()));
  // The authority is trusted, so that the wrong name and the expired date are what the
  // bad ones are refused for.
  for (const HttpsCase& test : {
           HttpsCase{"good", HttpOutcome::kCompleted, 200, true},
           HttpsCase{"wrong-name", HttpOutcome::kCertificateRejected, 0, false},
           HttpsCase{"untrusted", HttpOutcome::kCertificateRejected, 0, false},
           HttpsCase{"expired", HttpOutcome::kCertificateRejected, 0, false},
       }) {
    ASSERT_EQ(ports.count(test.server), 1U) << test.server;
    fs::remove_all(program_folder);
    fs::create_directories(program_folder);
    const std::string local = "[OS]\r\nOSSupported=the local copy\r\n";
    std::ofstream(program_folder / "OrxConfig.ini", std::ios::binary) << local;
    HttpRequest request;
    request.url = "https://127.0.0.1:" + ports[test.server] + "/OrxConfig.ini";
    request.overall_deadline = std::chrono::seconds(20);
    const ConfigDownload download = RefreshConfigFile(kernel, client, request, program_folder);
    EXPECT_EQ(download.transfer, test.outcome) << test.server;
    EXPECT_EQ(download.status, test.status) << test.server;
    EXPECT_EQ(download.Succeeded(), test.replaced) << test.server;
    EXPECT_EQ(ReadAll(program_folder / "OrxConfig.ini"), test.replaced ? served : local)
        << test.server;
    EXPECT_FALSE(fs::exists(program_folder / "downloaded_orxConfig.ini")) << test.server;
  }
  fs::remove_all(program_folder);
}

}  // namespace
}  // namespace orx
