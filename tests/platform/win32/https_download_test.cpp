// https through WinINet against TLS servers on 127.0.0.1 that the Windows stage starts
// (tests/platform/win32/run-windows-tests.sh), with throwaway certificates made at test time: a
// server certificate that names another host, one from an authority nobody trusts, and
// an expired one, with the test authority trusted in the test's Wine prefix while the
// test runs. Each must be refused as a certificate and leave the local file alone.
// A good certificate downloading cannot be shown under Wine 8.0, which refuses every
// certificate of the test authority, trusted or not, as of unknown revocation status
// (docs/windows.md).
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <wincrypt.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// The test authority in the machine's trusted roots while it lives.
class TrustedAuthority {
 public:
  explicit TrustedAuthority(const std::string& pem) {
    DWORD size = 0;
    if (CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr,
                             nullptr) == 0) {
      return;
    }
    std::vector<BYTE> der(size);
    CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                         nullptr);
    store_ =
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
    if (store_ != nullptr) {
      CertAddEncodedCertificateToStore(store_, X509_ASN_ENCODING, der.data(), size,
                                       CERT_STORE_ADD_REPLACE_EXISTING, &added_);
    }
  }
  ~TrustedAuthority() {
    if (added_ != nullptr) {
      CertDeleteCertificateFromStore(added_);  // frees the context too
    }
    if (store_ != nullptr) {
      CertCloseStore(store_, 0);
    }
  }
  TrustedAuthority(const TrustedAuthority&) = delete;
  TrustedAuthority& operator=(const TrustedAuthority&) = delete;
  [[nodiscard]] bool Trusted() const { return added_ != nullptr; }

 private:
  HCERTSTORE store_ = nullptr;
  PCCERT_CONTEXT added_ = nullptr;
};

TEST(WinInetHttps, ABadCertificateIsRefusedAndKeepsTheLocalFile) {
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
  // Trusted, so that the wrong name and the expired date are what is refused.
  const TrustedAuthority authority(ReadAll(folder / "ca.pem"));
  ASSERT_TRUE(authority.Trusted());

  Win32KernelServices kernel;
  WinInetHttpClient client;
  const fs::path program_folder =
      fs::temp_directory_path() / ("orx https test " + std::to_string(GetCurrentProcessId()));
  for (const char* server : {"wrong-name", "untrusted", "expired"}) {
    ASSERT_EQ(ports.count(server), 1U) << server;
    fs::remove_all(program_folder);
    fs::create_directories(program_folder);
    const std::string local = "[OS]\r\nOSSupported=the local copy\r\n";
    std::ofstream(program_folder / "OrxConfig.ini", std::ios::binary) << local;
    HttpRequest request;
    request.url = "https://127.0.0.1:" + ports[server] + "/OrxConfig.ini";
    request.overall_deadline = std::chrono::seconds(20);
    const ConfigDownload download = RefreshConfigFile(kernel, client, request, program_folder);
    EXPECT_EQ(download.transfer, HttpOutcome::kCertificateRejected) << server;
    EXPECT_EQ(download.status, 0) << server << ": no answer may pass a refused certificate";
    EXPECT_EQ(ReadAll(program_folder / "OrxConfig.ini"), local) << server;
    EXPECT_FALSE(fs::exists(program_folder / "downloaded_orxConfig.ini")) << server;
  }
  fs::remove_all(program_folder);
}

}  // namespace
}  // namespace orx
