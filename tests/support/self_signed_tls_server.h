// An https server on 127.0.0.1 whose certificate was made up for the test: Debian's
// `openssl s_server`, started in its own process and stopped by its process id. A client
// that verifies certificates against the system's trust store must refuse it.
#ifndef ORX_TESTS_SUPPORT_SELF_SIGNED_TLS_SERVER_H
#define ORX_TESTS_SUPPORT_SELF_SIGNED_TLS_SERVER_H

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orx::testing {

class SelfSignedTlsServer {
 public:
  // Makes a key and a certificate for 127.0.0.1 in `folder` and serves the files of
  // `folder`, each of which must hold a complete HTTP response. Throws when the server
  // does not come up.
  explicit SelfSignedTlsServer(std::filesystem::path folder);
  ~SelfSignedTlsServer();
  SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
  SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

  // "https://127.0.0.1:<port>/<file>"
  [[nodiscard]] std::string Url(std::string_view file) const;
  [[nodiscard]] std::filesystem::path Certificate() const { return folder_ / "cert.pem"; }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_SELF_SIGNED_TLS_SERVER_H
