// Start-up in the window: while the requirements file is downloaded, a status window
// names the address, and its Cancel button gives up on the download, after which
// start-up goes on with the local file as when the server cannot be reached.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/prerequisite_check_app.h"
#include "platform/linux/services/helper_process_http_client.h"
#include "platform/qt/static_text.h"
#include "platform/qt/worker_startup.h"
#include "support/engine_fixture.h"
#include "support/loopback_http_server.h"

namespace orx {
namespace {

using std::chrono::milliseconds;
using testing::LoopbackHttpServer;

const std::string kLocalCopy = "[VOLUME]\nFSSupported=NTFS\n";

class StartupStatusTest : public testing::ProgramFolderTest {
 protected:
  StartupStatusTest() { dir.Write("OrxConfig.ini", kLocalCopy); }

  EngineServices ServicesFor(HttpClient& client, const std::string& url) {
    return {kernel,           client,         strings,       pauser, version,      machine.records,
            machine.software, machine.drives, firmware_mode, url,    report_locale};
  }
};

TEST_F(StartupStatusTest, TheDownloadShowsTheAddressAndCancelGoesOnWithTheLocalFile) {
  // A server that answers only after a minute, long after the test would have failed.
  LoopbackHttpServer server;
  server.Serve("/OrxConfig.ini",
               LoopbackHttpServer::AfterSilence(
                   milliseconds(60000), LoopbackHttpServer::Ok("[VOLUME]\nFSSupported=Server\n")));
  const std::string url = server.Url("/OrxConfig.ini");
  HelperProcessHttpClient client(std::filesystem::path(ORX_DOWNLOAD_HELPER));
  CORXPrerequisitCheckAppApp app(ServicesFor(client, url));

  std::vector<int> ended;
  const QtMainWindow::ProcessEnd record = [&ended](int code) { ended.push_back(code); };
  QtMainWindow window(record);
  WorkerStartup startup(window, &client, record);

  QString status_seen;
  bool window_shown_during_download = false;
  std::size_t requests_at_cancel = 0;
  QString heading_when_shown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    StartupStatusWindow& status = startup.Status();
    // Cancel is pressed once the server holds the request, in the middle of the download.
    if (status_seen.isEmpty() && status.isVisible() && !server.Requests().empty()) {
      status_seen = status.Status();
      window_shown_during_download = window.Widget().isVisible();
      requests_at_cancel = server.Requests().size();
      QTest::mouseClick(status.CancelButton(), Qt::LeftButton);
    }
    // Closed as soon as it shows; a close that comes before the window runs (while
    // start-up is handing it over) only hides it until it runs, so it is repeated.
    if (!status_seen.isEmpty() && window.Widget().isVisible()) {
      if (heading_when_shown.isEmpty()) {
        heading_when_shown =
            dynamic_cast<StaticText*>(window.Control(ControlId::kHeadingLine))->Text();
      }
      QCoreApplication::postEvent(&window.Widget(), new QCloseEvent());
    }
  });
  watch.start(10);

  EXPECT_EQ(startup.Run(app), QtMainWindow::kClosedCode);
  EXPECT_EQ(status_seen.toStdString(), "Downloading the requirements file from " + url + " ...");
  EXPECT_FALSE(window_shown_during_download);
  EXPECT_EQ(requests_at_cancel, 1U);
  EXPECT_EQ(heading_when_shown, QStringLiteral("Tool is ready for use.."));
  EXPECT_FALSE(startup.Status().isVisible());
  EXPECT_EQ(ended, std::vector<int>{QtMainWindow::kClosedCode});
  EXPECT_EQ(testing::ReadBytes(ConfigPath()), kLocalCopy);
}

// Closing the status window in the middle of the download ends the program, but only
// once the cancelled download has removed its partial copy from the program's folder.
TEST_F(StartupStatusTest, ClosingTheStatusWindowEndsOnceThePartialCopyIsGone) {
  // The head and a few bytes of the body, then a minute of nothing: the copy on the disk
  // stays partial for as long as the test lasts.
  const std::string body = "[VOLUME]\nFSSupported=Server\n" + std::string(200, ';');
  LoopbackHttpServer server;
  server.Serve("/OrxConfig.ini", LoopbackHttpServer::Stall("HTTP/1.1 200 OK\r\nContent-Length: " +
                                                               std::to_string(body.size()) + "\r\n",
                                                           body, 10, milliseconds(60000)));
  HelperProcessHttpClient client(std::filesystem::path(ORX_DOWNLOAD_HELPER));
  CORXPrerequisitCheckAppApp app(ServicesFor(client, server.Url("/OrxConfig.ini")));
  const std::filesystem::path partial = dir.Path() / "downloaded_orxConfig.ini";

  // The process does not really end here: what matters is what is on the disk when it would.
  std::vector<int> ended;
  bool partial_at_end = false;
  bool main_window_at_end = false;
  QtMainWindow* shown = nullptr;
  const QtMainWindow::ProcessEnd record = [&](int code) {
    if (ended.empty()) {
      partial_at_end = std::filesystem::exists(partial);
      main_window_at_end = shown != nullptr && shown->Widget().isVisible();
    }
    ended.push_back(code);
  };
  QtMainWindow window(record);
  shown = &window;
  WorkerStartup startup(window, &client, record);

  bool partial_before_close = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    StartupStatusWindow& status = startup.Status();
    if (!partial_before_close && status.isVisible() && std::filesystem::exists(partial)) {
      partial_before_close = true;
      QCoreApplication::postEvent(&status, new QCloseEvent());
    }
    // Here the program has ended; what start-up still does is only the test's to tidy.
    if (!ended.empty()) {
      if (QWidget* box = QApplication::activeModalWidget()) {
        box->close();
      }
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* notice = qobject_cast<QMessageBox*>(widget); notice != nullptr) {
          notice->close();
        }
      }
      if (window.Widget().isVisible()) {
        QCoreApplication::postEvent(&window.Widget(), new QCloseEvent());
      }
    }
  });
  watch.start(10);

  startup.Run(app);
  ASSERT_TRUE(partial_before_close) << "the download never made its partial copy";
  ASSERT_FALSE(ended.empty());
  EXPECT_EQ(ended.front(), QtMainWindow::kClosedCode);
  EXPECT_FALSE(partial_at_end) << "the program ended with the partial copy beside it";
  EXPECT_FALSE(main_window_at_end);
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_TRUE(testing::ReadBytes(ConfigPath()) == kLocalCopy) << "the local file was replaced";
}

TEST_F(StartupStatusTest, AStartUpWithoutADownloadShowsNoStatusWindow) {
  std::filesystem::remove(ConfigPath());
  std::vector<int> ended;
  const QtMainWindow::ProcessEnd record = [&ended](int code) { ended.push_back(code); };
  QtMainWindow window(record);
  HelperProcessHttpClient client(std::nullopt);
  WorkerStartup startup(window, &client, record);
  CORXPrerequisitCheckAppApp app(ServicesFor(client, ""));
  bool status_shown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    status_shown = status_shown || startup.Status().isVisible();
    if (QWidget* box = QApplication::activeModalWidget()) {
      box->close();  // the refusal's message: no requirements file
    }
  });
  watch.start(5);
  EXPECT_EQ(startup.Run(app), QtMainWindow::kRefusedCode);
  EXPECT_FALSE(status_shown);
  EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace orx
