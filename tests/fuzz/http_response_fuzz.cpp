// Whatever a server may send back, as raw bytes from a server on 127.0.0.1, through the
// libcurl client and the download's sink. Redirects are off and the proxy variables
// cleared, so no input can send the client anywhere but the loopback server.
#include <stdlib.h>  // setenv, unsetenv

#include <cstddef>
#include <cstdint>

#include "config/config_acquisition.h"
#include "fuzz_scratch.h"
#include "platform/linux/services/curl_http_client.h"
#include "platform/linux/services/linux_kernel_services.h"
#include "support/loopback_http_server.h"

namespace {

using std::chrono::milliseconds;

const std::string kPath = "/OrxConfig.ini";

// Limits short enough for a fuzzer, long enough for a loaded machine.
orx::HttpRequest LoopbackRequest(const orx::testing::LoopbackHttpServer& server) {
  orx::HttpRequest request;
  request.url = server.Url(kPath);
  request.connect_timeout = milliseconds(2000);
  request.send_timeout = milliseconds(2000);
  request.receive_timeout = milliseconds(1000);
  request.overall_deadline = milliseconds(3000);
  request.max_redirects = 0;
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    unsetenv(name);
  }
  setenv("no_proxy", "*", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orx::testing::LoopbackHttpServer server;
  static orx::CurlHttpClient http;
  static orx::LinuxKernelServices kernel;
  server.Serve(kPath, {{{milliseconds(0), std::string(orx::fuzzing::AsText(data, size))}}});
  const std::filesystem::path target = orx::fuzzing::ScratchFolder() / "downloaded_orxConfig.ini";
  (void)orx::DownloadConfigFile(kernel, http, LoopbackRequest(server), target);
  kernel.RemoveFile(target);
  return 0;
}
