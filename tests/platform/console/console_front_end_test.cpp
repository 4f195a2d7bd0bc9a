// The terminal front end running the real dialog and engine over a fake machine: what a
// user or a script sees on the two streams, and the exit status.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/command_line.h"
#include "app/prerequisite_check_app.h"
#include "app/screen_pacing.h"
#include "platform/console/console_window.h"
#include "support/engine_fixture.h"
#include "support/requirements_bodies.h"

namespace orx {
namespace {

using std::chrono::milliseconds;

class ConsoleFrontEndTest : public testing::ProgramFolderTest {
 protected:
  ConsoleFrontEndTest() {
    dir.Write("OrxConfig.ini", testing::kEverySectionRequirements);
    http.reachable = true;
    http.body = testing::kEverySectionRequirements;
    http.content_length = http.body.size();
  }

  int Run(const EngineServices& services, RightsGate rights = {},
          HttpCancellation* downloads = nullptr) {
    ConsoleWindow console(out, err, {&strings, ReportPath(), "/opt/orx/orx-precheck --console"},
                          downloads);
    return CORXPrerequisitCheckAppApp(services, nullptr, rights).Run(console);
  }
  int Run() { return Run(Services()); }
  // The last `count` lines printed on standard output.
  std::vector<std::string> LastLines(std::size_t count) const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    const std::size_t from = lines.size() > count ? lines.size() - count : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
  }

  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ConsoleFrontEndTest, APassingScanNamesTheReportByItsFullPathAndDownloadsOnce) {
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(LastLines(1),
            std::vector<std::string>{"result: Report written to " + ReportPath().string()});
  EXPECT_EQ(out.str().find("current working directory"), std::string::npos);
  EXPECT_EQ(out.str().find("Click Scan System"), std::string::npos);
  EXPECT_NE(out.str().find("Press Ctrl-C to stop the scan."), std::string::npos);
  EXPECT_EQ(http.requested_urls.size(), 1U);
  EXPECT_TRUE(out.str().starts_with(
      "heading: Downloading the requirements file from http://config.test/OrxConfig.ini ...\n"))
      << out.str();
  EXPECT_EQ(err.str(), "");
  // The report keeps the window's words.
  EXPECT_NE(Report().find("System is ready to Install ORX 1.2.2.1 Client"), std::string::npos);
}

TEST_F(ConsoleFrontEndTest, WithoutRightsItSaysHowToRunItAndEndsBeforeAnyScan) {
  testing::FakeRights rights;
  EXPECT_EQ(Run(Services(), {&rights, false}), ConsoleWindow::kNoAdministratorRightsExitCode);
  EXPECT_EQ(err.str(),
            "ORX Pre Requisite Check : Login with administrative rights and run System scan "
            "again.\n"
            "Run it as root, for example: sudo /opt/orx/orx-precheck --console\n"
            "or scan without administrator rights with --unprivileged (disks that cannot be "
            "read then fail the hard disk check).\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(http.requested_urls.empty());
}

TEST_F(ConsoleFrontEndTest, AReportThatCannotBeWrittenIsNeverAnnounced) {
  // A folder where the report should be: no file can be created there, even by root.
  std::filesystem::create_directory(ReportPath());
  EXPECT_EQ(Run(), ConsoleWindow::kReportNotWrittenExitCode);
  // The path and the system's reason.
  EXPECT_EQ(err.str(),
            "The report could not be written to " + ReportPath().string() + ": Is a directory.\n");
  EXPECT_EQ(LastLines(1), std::vector<std::string>{"result: The report could not be written to " +
                                                   ReportPath().string() + ": Is a directory."});
  // The verdict is still there for the user.
  EXPECT_NE(out.str().find("You are good to go."), std::string::npos);
}

TEST_F(ConsoleFrontEndTest, AFailedDownloadIsOneLineWithTheAddressAndTheReason) {
  http.reachable = false;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(err.str(),
            "The requirements file could not be downloaded from http://config.test/OrxConfig.ini: "
            "connection refused or server unreachable. The local OrxConfig.ini is used.\n");
}

TEST_F(ConsoleFrontEndTest, WithoutTheDownloadHelperNoDownloadIsAnnounced) {
  http.reachable = false;
  http.can_fetch = false;
  http.unreachable_outcome = HttpOutcome::kNoClient;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(out.str().find("Downloading"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(),
            "The requirements file could not be downloaded from http://config.test/OrxConfig.ini: "
            "the download helper orx-precheck-download is missing. The local OrxConfig.ini is "
            "used.\n");
}

TEST_F(ConsoleFrontEndTest, WithoutARequirementsFileItSaysWhereItLookedAndWhy) {
  std::filesystem::remove(ConfigPath());
  http.status = 404;
  EXPECT_EQ(Run(), ConsoleWindow::kNoConfigurationExitCode);
  const std::string download =
      "The requirements file could not be downloaded from http://config.test/OrxConfig.ini: "
      "status 404.\n";
  const std::string where = "No requirements file: " + ConfigPath().string() + " does not exist.\n";
  EXPECT_TRUE(err.str().starts_with(download)) << err.str();
  EXPECT_TRUE(err.str().ends_with(where)) << err.str();

  // A file, but none of its lines opens a requirement section.
  err.str("");
  dir.Write("OrxConfig.ini", "[RAM\nRAMMinSizeSupported=64\n");
  http.reachable = false;
  EXPECT_EQ(Run(), ConsoleWindow::kNoConfigurationExitCode);
  EXPECT_TRUE(err.str().ends_with("No requirements file: " + ConfigPath().string() +
                                  " holds none of the sections [OS], [HDD], [VOLUME], [RAM], "
                                  "[BIOS], [HOTFIX], [SOFTWAREEXCEPTION].\n"))
      << err.str();
}

TEST_F(ConsoleFrontEndTest, WhatTheRequirementsFileDropsIsOnStandardErrorAndTheReportStays) {
  EngineServices local = Services();
  local.config_file_url.clear();  // the local file as written, no download
  const std::string sections =
      "[OS]\n[HDD]\n[VOLUME]\n[BIOS]\n[HOTFIX]\n[SOFTWAREEXCEPTION]\n[RAM]\n";
  dir.Write("OrxConfig.ini", sections + "RAMMinSizeSupported=64\n");
  EXPECT_EQ(Run(local), 0);
  EXPECT_EQ(err.str(), "");
  const std::string plain_report = Report();

  dir.Write("OrxConfig.ini", sections + "RAMMinSizeSupported=64 GiB\n");
  EXPECT_EQ(Run(local), 0);
  EXPECT_EQ(err.str(), ConfigPath().string() +
                           ":8: RAMMinSizeSupported=64 GiB: read as 64 bytes; \" GiB\" after the "
                           "number is ignored\n");
  EXPECT_EQ(Report(), plain_report);
}

TEST_F(ConsoleFrontEndTest, ARunWithAJsonResultSkipsThePausesButWritesTheSameReport) {
  struct Outcome {
    std::size_t pauses = 0;
    std::string report;
  };
  const auto run = [this](std::vector<std::string_view> arguments) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    EXPECT_FALSE(parsed.error);
    ScreenPacing pacing(pauser, parsed.options);
    pauser.pauses.clear();
    EXPECT_EQ(Run(Services(strings, pacing, http)), 0);
    return Outcome{pauser.pauses.size(), Report()};
  };
  const Outcome watched = run({"--console"});
  const Outcome fleet = run({"--json", "-"});
  const Outcome kept = run({"--json", "result.json", "--keep-pauses"});
  // Seven in the collection, one after each of the ten checks, the press's own.
  EXPECT_GE(watched.pauses, 18U);
  EXPECT_EQ(fleet.pauses, 0U);
  EXPECT_EQ(kept.pauses, watched.pauses);
  EXPECT_FALSE(watched.report.empty());
  EXPECT_EQ(fleet.report, watched.report);
  EXPECT_EQ(kept.report, watched.report);
}

// Slows the scan so that Ctrl-C lands in its middle, after the first check has written
// to the report (the seven pauses of the collection come first), and makes Stop's own
// pause long, as it is in the program, so that the scan thread runs on during it.
class CtrlCPauser final : public Pauser {
 public:
  void Pause(milliseconds duration) override {
    if (std::this_thread::get_id() == main_) {
      if (duration == milliseconds(1000)) {
        std::this_thread::sleep_for(milliseconds(300));
      }
      return;
    }
    if (++scan_pauses_ == 8) {
      EXPECT_EQ(std::raise(SIGINT), 0);
    }
    std::this_thread::sleep_for(milliseconds(20));
  }

 private:
  std::thread::id main_ = std::this_thread::get_id();
  std::atomic<int> scan_pauses_{0};
};

TEST_F(ConsoleFrontEndTest, CtrlCEndsOnTheStopTextsInTheWindowsOrder) {
  CtrlCPauser slow;
  EXPECT_EQ(Run(Services(strings, slow, http)), result::kStopped);
  EXPECT_EQ(LastLines(3), (std::vector<std::string>{
                              "heading: Stopped by Ctrl-C... ",
                              "details: Ctrl-C has been pressed... Please run the scan again.",
                              "result: Report written to " + ReportPath().string()}));
}

// A run with --json has no pauses: the whole scan may take a tenth of a second. A press
// in the middle of one, with the rest of the scan as quick as a machine's reading, must
// still stop it.
TEST_F(ConsoleFrontEndTest, CtrlCStopsAShortScanWithoutPauses) {
  const std::vector<std::string_view> arguments{"--json", "-"};
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  ASSERT_FALSE(parsed.error);
  ScreenPacing pacing(pauser, parsed.options);
  bool raised = false;
  machine.records.before_enumerate = [&raised](std::u16string_view /*class_name*/) {
    if (!raised) {
      raised = true;
      EXPECT_EQ(std::raise(SIGINT), 0);
      // One slow read of the machine; everything after it takes a few milliseconds.
      std::this_thread::sleep_for(milliseconds(50));
    }
  };
  EXPECT_EQ(Run(Services(strings, pacing, http)), result::kStopped);
  EXPECT_TRUE(raised);
  EXPECT_EQ(LastLines(3), (std::vector<std::string>{
                              "heading: Stopped by Ctrl-C... ",
                              "details: Ctrl-C has been pressed... Please run the scan again.",
                              "result: Report written to " + ReportPath().string()}));
}

// A server that never answers; Ctrl-C comes while the start-up download waits for it.
class SilentServer final : public HttpClient, public HttpCancellation {
 public:
  HttpOutcome Get(const HttpRequest& /*request*/, HttpResponseSink& /*sink*/) override {
    ++requests;
    EXPECT_EQ(std::raise(SIGINT), 0);
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(cancelled_.wait_for(lock, std::chrono::seconds(10), [this] { return cancel_; }))
        << "Ctrl-C did not give up the download";
    return HttpOutcome::kCancelled;
  }
  void Cancel() override {
    const std::lock_guard lock(mutex_);
    cancel_ = true;
    cancelled_.notify_all();
  }
  void Resume() override {}
  int requests = 0;

 private:
  std::mutex mutex_;
  std::condition_variable cancelled_;
  bool cancel_ = false;
};

TEST_F(ConsoleFrontEndTest, CtrlCDuringTheStartUpDownloadGivesItUpAndEndsWithoutAScan) {
  SilentServer server;
  EXPECT_EQ(Run(Services(strings, pauser, server), {}, &server), result::kStopped);
  EXPECT_EQ(server.requests, 1);
  EXPECT_EQ(out.str().find("Scanning"), std::string::npos) << out.str();
  EXPECT_EQ(LastLines(1), std::vector<std::string>{"heading: Stopped by Ctrl-C before the scan "
                                                   "started; nothing was scanned."});
  // Nothing was scanned, so nothing was written into the report.
  EXPECT_EQ(Report(), "");
}

}  // namespace
}  // namespace orx
