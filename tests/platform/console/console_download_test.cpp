// The terminal front end with the program's own download path (the download helper and
// libcurl) against servers of this test's own on 127.0.0.1: a failed download is one line
// on standard error with the address, the reason and that the local file is used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/prerequisite_check_app.h"
#include "platform/console/console_window.h"
#include "platform/linux/services/helper_process_http_client.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"
#include "support/requirements_bodies.h"

namespace orx {
namespace {

using testing::LoopbackHttpServer;

const std::string& kRequirements = testing::kEverySectionRequirements;

class ConsoleDownloadTest : public testing::ProgramFolderTest {
 protected:
  ConsoleDownloadTest() {
    dir.Write("OrxConfig.ini", kRequirements);
    // Whatever proxy the machine uses, test traffic stays on 127.0.0.1.
    unsetenv("http_proxy");
    unsetenv("all_proxy");
  }

  // One terminal run whose start-up downloads from `url`; what it printed on standard error.
  std::string ErrorsOfRunFrom(const std::string& url, HttpClient& client) {
    EngineServices base = Services();
    const EngineServices services{base.kernel,   client,       base.strings,      base.pauser,
                                  base.version,  base.records, base.software,     base.drives,
                                  base.firmware, url,          base.report_locale};
    std::ostringstream out;
    std::ostringstream err;
    ConsoleWindow console(out, err, {&strings, ReportPath(), "orx-precheck"});
    EXPECT_EQ(CORXPrerequisitCheckAppApp(services).Run(console), 0) << url;
    return err.str();
  }

  LoopbackHttpServer server;
};

TEST_F(ConsoleDownloadTest, EachFailureIsOneLineWithTheAddressAndTheReason) {
  LoopbackHttpServer::Reply huge =
      LoopbackHttpServer::Raw("HTTP/1.0 200 OK\r\nContent-Length: 10737418240\r\n", kRequirements);
  huge.hold_open = true;
  server.Serve("/too-long", huge);
  struct Case {
    std::string url;
    std::string reason;
  };
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort()) + "/OrxConfig.ini",
       "connection refused or server unreachable"},
      {server.Url("/missing"), "status 404"},
      {server.Url("/too-long"), "too long (10737418240 bytes announced)"},
      {"ftp://127.0.0.1/OrxConfig.ini", "not an http or https address"},
  };
  HelperProcessHttpClient helper(std::filesystem::path(ORX_DOWNLOAD_HELPER));
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorsOfRunFrom(c.url, helper),
              "The requirements file could not be downloaded from " + c.url + ": " + c.reason +
                  ". The local OrxConfig.ini is used.\n");
  }
}

TEST_F(ConsoleDownloadTest, AHelperThatCrashedIsNamedWithItsSignal) {
  const std::filesystem::path crashing = dir.Write("crashing-helper", "#!/bin/sh\nkill -SEGV $$\n");
  std::filesystem::permissions(crashing, std::filesystem::perms::owner_all);
  HelperProcessHttpClient helper(crashing);
  const std::string url = server.Url("/OrxConfig.ini");
  EXPECT_EQ(ErrorsOfRunFrom(url, helper),
            "The requirements file could not be downloaded from " + url +
                ": the download helper orx-precheck-download died of signal 11 (SIGSEGV). The "
                "local OrxConfig.ini is used.\n");
}

TEST_F(ConsoleDownloadTest, ADownloadThatWorksSaysNothing) {
  server.Serve("/OrxConfig.ini", LoopbackHttpServer::Ok(kRequirements));
  HelperProcessHttpClient helper(std::filesystem::path(ORX_DOWNLOAD_HELPER));
  EXPECT_EQ(ErrorsOfRunFrom(server.Url("/OrxConfig.ini"), helper), "");
}

}  // namespace
}  // namespace orx
