// The main window on Qt, driven through its buttons as a user would, against a fake
// machine with every pause switched off.
#include "platform/qt/qt_main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "app/main_dialog.h"
#include "app/prerequisite_check_app.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/static_text.h"
#include "resources/resource.h"
#include "support/engine_fixture.h"
#include "support/recording_viewer.h"

namespace orx {
namespace {

using std::chrono::milliseconds;

// Keeps the event loop turning until `done` holds; the bound only stops a broken test
// from hanging.
template <typename Done>
bool PumpUntil(Done done) {
  for (int round = 0; round < 6000; ++round) {
    if (done()) {
      return true;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return done();
}

struct ModalSeen {
  QString title;
  QString text;
  int width = 0;
};

// Waits for the next modal window (a message box or the About box), notes its title
// and text and closes it: a message box with its button, the About box with OK.
void AnswerNextModal(ModalSeen& seen) {
  auto* timer = new QTimer();
  QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    seen.title = modal->windowTitle();
    seen.width = modal->width();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.text = box->text();
      box->button(QMessageBox::Ok)->click();
      return;
    }
    // StaticText has no meta-object of its own, so it is told apart by its C++ type.
    for (const QWidget* child : modal->findChildren<QWidget*>()) {
      if (const auto* text = dynamic_cast<const StaticText*>(child)) {
        seen.text += text->Text();
      }
    }
    QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
  });
  timer->start(5);
}

class QtMainWindowTest : public testing::ProgramFolderTest {
 protected:
  QtMainWindowTest() { dir.Write("OrxConfig.ini", "[VOLUME]\nFSSupported=NTFS\n"); }
  ~QtMainWindowTest() override { FinishAllThreads(); }

  CORXPrerequisitCheckAppDlg& Started() {
    dialog = std::make_unique<CORXPrerequisitCheckAppDlg>(window, Services(), &viewer);
    EXPECT_EQ(dialog->OnInitDialog(), std::nullopt);
    window.Attach(*dialog);
    return *dialog;
  }

  void Click(ControlId id) { QTest::mouseClick(Button(id), Qt::LeftButton); }
  QPushButton* Button(ControlId id) { return static_cast<QPushButton*>(window.Control(id)); }
  bool Enabled(ControlId id) { return Button(id)->isEnabled(); }
  QProgressBar* Bar() {
    return static_cast<QProgressBar*>(window.Control(ControlId::kProgressBar));
  }
  StaticText* Line(ControlId id) { return static_cast<StaticText*>(window.Control(id)); }
  std::u16string Text(ControlId id) { return Line(id)->Text().toStdU16String(); }

  // The state of the buttons and the bar: Scan System, Stop, bar shown.
  std::array<bool, 3> Controls() {
    return {Enabled(ControlId::kScanSystem), Enabled(ControlId::kStop), !Bar()->isHidden()};
  }
  static constexpr std::array<bool, 3> kIdle{true, false, false};

  // Runs the window until the current scan's outcome is on screen.
  ResultCode FinishScan() {
    std::optional<ResultCode> code;
    EXPECT_TRUE(PumpUntil([&] {
      code = dialog->CurrentScanResult(milliseconds(0));
      return code.has_value();
    }));
    return code.value_or(-1);
  }
  // Joins every scan thread while the window goes on serving their calls.
  void FinishAllThreads() {
    if (!dialog) {
      return;
    }
    auto joined = std::async(std::launch::async, [this] { dialog->WaitForScanThreads(); });
    EXPECT_TRUE(
        PumpUntil([&] { return joined.wait_for(milliseconds(0)) == std::future_status::ready; }));
  }
  // Holds the next scan thread at its first management query until `release` is set.
  void HoldTheScanAtItsFirstQuery() {
    machine.records.before_enumerate = [this](std::u16string_view /*class_name*/) {
      if (!held.exchange(true)) {
        release.get_future().wait();
      }
    };
  }

  std::vector<int> ended;
  QtMainWindow window{[this](int code) { ended.push_back(code); }};
  testing::RecordingViewer viewer;
  std::unique_ptr<CORXPrerequisitCheckAppDlg> dialog;
  std::atomic<bool> held{false};
  std::promise<void> release;
};

TEST_F(QtMainWindowTest, StartsIdleWithTheTemplatesLayoutAndArtwork) {
  Started();
  QDialog& shown = window.Widget();
  EXPECT_TRUE(shown.isVisible());
  EXPECT_EQ(shown.windowTitle(), QStringLiteral("ORX Prerequisite CheckApp"));
  EXPECT_TRUE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(shown.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(shown.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(shown.minimumSize(), shown.maximumSize());  // no resizing
  EXPECT_EQ(QPixmap(QStringLiteral(":/orx/background.png")).size(), QSize(610, 488));
  EXPECT_FALSE(shown.windowIcon().isNull());

  // Every control sits where the template puts it, in the dialog font's units.
  const DialogTemplate& layout = *FindDialogTemplate(IDD_ORXPREREQUISITCHECKAPP_DIALOG);
  const DialogBaseUnits base = BaseUnitsOf(shown.font());
  for (const DialogControl& control : layout.controls) {
    EXPECT_EQ(window.Control(static_cast<ControlId>(control.id))->geometry(),
              ToPixels(control.rect, base))
        << control.id;
  }
  EXPECT_EQ(Button(ControlId::kViewReport)->text(), QStringLiteral("&View Report"));

  EXPECT_EQ(Controls(), kIdle);
  EXPECT_TRUE(Enabled(ControlId::kViewReport));
  EXPECT_EQ(Text(ControlId::kHeadingLine), u"Tool is ready for use..");
  EXPECT_EQ(Text(ControlId::kResultLine), u"");
  EXPECT_EQ(Line(ControlId::kResultLine)->TextColor(), QColor(Qt::black));
  ASSERT_NE(window.AboutAction(), nullptr);
  EXPECT_EQ(window.AboutAction()->text(), QStringLiteral("&About ORXPrerequisitCheckApp..."));
  EXPECT_EQ(shown.contextMenuPolicy(), Qt::ActionsContextMenu);
}

// The fixture's server cannot be reached: the window says so without making start-up or
// the scan wait for the user, and the window stays usable.
TEST_F(QtMainWindowTest, AFailedDownloadIsANoticeThatNobodyWaitsFor) {
  Started();
  const auto notices = [] {
    std::vector<QMessageBox*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
        found.push_back(box);
      }
    }
    return found;
  };
  ASSERT_EQ(notices().size(), 1U);
  QMessageBox* notice = notices().front();
  EXPECT_EQ(notice->icon(), QMessageBox::Warning);
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("ORX Pre Requisite Check "));
  EXPECT_EQ(notice->text(),
            QStringLiteral("The requirements file could not be downloaded: connection refused or "
                           "server unreachable.\n\nThe local OrxConfig.ini is used."));
  EXPECT_FALSE(notice->isModal());
  // The window stays on top; a notice that did not would be hidden behind it.
  EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(window.Widget().isVisible());

  Click(ControlId::kScanSystem);
  EXPECT_EQ(FinishScan(), result::kAllChecksPassed);
  EXPECT_EQ(notices().size(), 2U) << "the scan's own download failed too";
  for (QMessageBox* box : notices()) {
    box->button(QMessageBox::Ok)->click();
  }
  EXPECT_TRUE(PumpUntil([&] { return notices().empty(); }));
}

TEST_F(QtMainWindowTest, APassingScanGoesFromScanningToFinished) {
  Started();
  Click(ControlId::kScanSystem);
  // The scan's own download runs on its thread; the window says what it waits for.
  EXPECT_EQ(Controls(), (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(Text(ControlId::kHeadingLine), u"Downloading the requirements file ...");
  EXPECT_EQ(Text(ControlId::kDetailsText), u"from http://config.test/OrxConfig.ini");

  EXPECT_EQ(FinishScan(), result::kAllChecksPassed);
  EXPECT_EQ(Controls(), kIdle);
  EXPECT_EQ(Bar()->value(), 100);
  EXPECT_EQ(Text(ControlId::kHeadingLine),
            u"ORX 1.2.2.1 Client System requirements scan completed.");
  EXPECT_EQ(Text(ControlId::kDetailsText),
            u"You are good to go. System meets requirements for installing ORX 1.2.2.1 Client.");
  EXPECT_EQ(Text(ControlId::kResultLine),
            u"Report generated and it is available in the current working directory.");
}

TEST_F(QtMainWindowTest, ScanSystemPressedTwiceStartsOneScan) {
  Started();
  Click(ControlId::kScanSystem);
  Click(ControlId::kScanSystem);  // the button is disabled by now
  EXPECT_EQ(FinishScan(), result::kAllChecksPassed);
  FinishAllThreads();
  EXPECT_EQ(std::count(pauser.pauses.begin(), pauser.pauses.end(), milliseconds(500)), 1);
}

TEST_F(QtMainWindowTest, StopPassesThroughTheThreeScreens) {
  Started();
  HoldTheScanAtItsFirstQuery();
  Click(ControlId::kScanSystem);
  ASSERT_TRUE(PumpUntil([&] { return held.load(); }));

  // The first screen stands during Stop's one-second pause.
  std::u16string heading_during_pause;
  std::u16string details_during_pause;
  {
    const std::lock_guard lock(pauser.mutex);
    pauser.run_at_pause = pauser.pauses.size() + 1;
    pauser.during_pause = [&] {
      heading_during_pause = Text(ControlId::kHeadingLine);
      details_during_pause = Text(ControlId::kDetailsText);
    };
  }
  Click(ControlId::kStop);
  EXPECT_EQ(heading_during_pause, u"Stop Button Triggered... ");
  EXPECT_EQ(details_during_pause, u"Stopping The System Check...  Please Wait...");

  // The second, while the scan thread is still inside its stage: Stopping.
  EXPECT_EQ(Controls(), kIdle);
  EXPECT_EQ(Text(ControlId::kHeadingLine), u"Configuration File Loaded Successfully...");
  EXPECT_EQ(Text(ControlId::kDetailsText), u"Click Scan System to scan the system.");

  // The third, once the scan has noticed the stop.
  release.set_value();
  EXPECT_EQ(FinishScan(), result::kStopped);
  EXPECT_EQ(Controls(), kIdle);
  EXPECT_EQ(Text(ControlId::kHeadingLine), u"Stop Button Triggered... ");
  EXPECT_EQ(Text(ControlId::kDetailsText), u"Stop button has been pressed... Please restart scan.");
  EXPECT_EQ(Text(ControlId::kResultLine),
            u"Report generated and is available in the current working directory.");
}

TEST_F(QtMainWindowTest, ScanSystemRightAfterStopRunsANewScanWhileTheOldOneIsStillInside) {
  Started();
  HoldTheScanAtItsFirstQuery();
  Click(ControlId::kScanSystem);
  ASSERT_TRUE(PumpUntil([&] { return held.load(); }));
  Click(ControlId::kStop);
  Click(ControlId::kScanSystem);
  EXPECT_EQ(FinishScan(), result::kAllChecksPassed);

  release.set_value();  // the old scan ends now, and must not touch the screen
  FinishAllThreads();
  EXPECT_EQ(Controls(), kIdle);
  EXPECT_EQ(Text(ControlId::kHeadingLine),
            u"ORX 1.2.2.1 Client System requirements scan completed.");
  EXPECT_EQ(Text(ControlId::kResultLine),
            u"Report generated and it is available in the current working directory.");
}

TEST_F(QtMainWindowTest, AFailureWithoutAMessageEndsAfterTheTwoNewlines) {
  machine.software.default_readable = false;  // code 7, which has no message
  Started();
  Click(ControlId::kScanSystem);
  EXPECT_EQ(FinishScan(), result::kUninstallKeyUnreadable);
  EXPECT_EQ(Controls(), kIdle);
  EXPECT_EQ(Text(ControlId::kDetailsText),
            u"ORX 1.2.2.1 client cannot be installed on this system as it does not meet hardware"
            u"\r\nor software requirements.\n\n\n\n");
}

TEST_F(QtMainWindowTest, TheRedWarningLastsUntilScanSystem) {
  machine.drives.drives[0].smart = testing::SmartPage({{9, 44000}, {194, 38}});
  Started();
  EXPECT_EQ(Line(ControlId::kResultLine)->TextColor(), QColor(255, 0, 0));
  EXPECT_EQ(Text(ControlId::kResultLine).substr(0, 8), u"WARNING:");

  Click(ControlId::kScanSystem);
  EXPECT_EQ(Line(ControlId::kResultLine)->TextColor(), QColor(Qt::black));
  EXPECT_EQ(Text(ControlId::kResultLine), u"");
  FinishScan();
}

TEST_F(QtMainWindowTest, ViewReportOpensTheReportOrSaysItIsMissing) {
  Started();  // start-up keeps the last scan's report, and here there is none
  ModalSeen seen;
  AnswerNextModal(seen);
  Click(ControlId::kViewReport);
  ASSERT_TRUE(PumpUntil([&] { return !seen.title.isEmpty(); }));
  EXPECT_EQ(seen.title, QStringLiteral("ORX Pre Requisite Check "));
  EXPECT_EQ(seen.text, QStringLiteral("Unable to open report. Report might not be available or "
                                      "something went wrong."));
  FinishAllThreads();
  EXPECT_TRUE(viewer.shown.empty());

  std::ofstream(ReportPath()) << "the last scan's report";
  Click(ControlId::kViewReport);
  FinishAllThreads();
  EXPECT_EQ(viewer.shown, std::vector<std::filesystem::path>{ReportPath()});
}

TEST_F(QtMainWindowTest, ExitEndsWithOneAtOnceEvenDuringAScan) {
  Started();
  HoldTheScanAtItsFirstQuery();
  Click(ControlId::kScanSystem);
  ASSERT_TRUE(PumpUntil([&] { return held.load(); }));
  Click(ControlId::kExit);
  EXPECT_EQ(ended, std::vector<int>{1});
  release.set_value();
}

TEST_F(QtMainWindowTest, ExitAfterAFailedScanLeavesTheWholeReportOnDisk) {
  machine.Cpu().Set(u"Architecture", std::int32_t{5});
  Started();
  Click(ControlId::kScanSystem);
  EXPECT_EQ(FinishScan(), result::kCpuArm);
  Click(ControlId::kExit);
  ASSERT_EQ(ended, std::vector<int>{1});
  // What the process leaves behind when Exit ends it at once...
  const std::string at_exit = Report();
  // ...against what the engine writes when it is closed in the normal way.
  FinishAllThreads();
  dialog.reset();
  EXPECT_EQ(at_exit, Report());
  EXPECT_TRUE(at_exit.ends_with("Error: 35")) << at_exit;
}

TEST_F(QtMainWindowTest, EnterPressesStopDuringAScanNeverExit) {
  Started();
  HoldTheScanAtItsFirstQuery();
  Click(ControlId::kScanSystem);
  ASSERT_TRUE(PumpUntil([&] { return held.load(); }));
  EXPECT_EQ(window.Widget().focusWidget(), Button(ControlId::kStop));
  EXPECT_TRUE(Button(ControlId::kStop)->isDefault());
  EXPECT_FALSE(Button(ControlId::kExit)->isDefault());
  release.set_value();
  EXPECT_EQ(FinishScan(), result::kAllChecksPassed);
  EXPECT_EQ(window.Widget().focusWidget(), Button(ControlId::kScanSystem));
  EXPECT_TRUE(Button(ControlId::kScanSystem)->isDefault());
}

TEST_F(QtMainWindowTest, ClosingTheWindowEndsTheProgramWhileAScanWaitsForTheWindow) {
  struct Case {
    const char* how;
    std::function<QEvent*()> request;
  };
  const Case cases[] = {
      {"title bar", [] { return new QCloseEvent(); }},
      {"Esc", [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ended.clear();
    held = false;
    FinishAllThreads();
    dialog = std::make_unique<CORXPrerequisitCheckAppDlg>(window, Services(), &viewer);
    ASSERT_EQ(dialog->OnInitDialog(), std::nullopt);
    // The scan thread asks for the window to close and then goes on with its next
    // status-line change, which waits for the window's thread. (The request is made
    // here: Qt's input devices belong to the window's thread.)
    QEvent* request = c.request();
    machine.records.before_enumerate = [&](std::u16string_view /*class_name*/) {
      if (!held.exchange(true)) {
        QCoreApplication::postEvent(&window.Widget(), request);
      }
    };
    QTimer press;
    press.setSingleShot(true);
    QObject::connect(&press, &QTimer::timeout, [this] { Click(ControlId::kScanSystem); });
    press.start(0);
    EXPECT_EQ(window.RunModal(*dialog), 0);
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(held.load());
    FinishAllThreads();
  }
}

TEST_F(QtMainWindowTest, WorkerThreadsReachTheControlsOnlyThroughTheWindowsThread) {
  Started();
  const QThread* ui = QThread::currentThread();
  const QThread* ran_on = nullptr;
  bool done_before_return = false;
  std::thread worker([&] {
    bool done = false;
    window.RunOnUiThread([&] {
      ran_on = QThread::currentThread();
      window.Text(ControlId::kHeadingLine).SetText(u"from a worker");
      done = true;
    });
    done_before_return = done;
  });
  std::atomic<bool> finished = false;
  std::thread watcher([&] {
    worker.join();
    finished = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return finished.load(); }));
  watcher.join();
  EXPECT_EQ(ran_on, ui);
  EXPECT_TRUE(done_before_return);
  EXPECT_EQ(Text(ControlId::kHeadingLine), u"from a worker");

  bool ran_at_once = false;
  window.RunOnUiThread([&] { ran_at_once = true; });
  EXPECT_TRUE(ran_at_once);
}

TEST_F(QtMainWindowTest, TheAboutBoxComesFromTheWindowMenu) {
  Started();
  ModalSeen seen;
  AnswerNextModal(seen);
  window.AboutAction()->trigger();
  EXPECT_EQ(seen.title, QStringLiteral("About ORXPrerequisitCheckApp"));
  EXPECT_EQ(seen.text, QStringLiteral("ORX Pre Requisite CheckApp, Version 1.2.2.1"));
  // A window manager's title bar spends about 100 pixels on the frame's icon and buttons
  // (measured under openbox); the rest must hold the caption in a bold desktop font.
  QFont title_font = QApplication::font();
  title_font.setBold(true);
  EXPECT_GE(seen.width, QFontMetrics(title_font).horizontalAdvance(seen.title) + 100);
}

TEST_F(QtMainWindowTest, WithoutTheAboutTextTheWindowHasNoMenu) {
  const EmptyStringTable empty;
  dialog = std::make_unique<CORXPrerequisitCheckAppDlg>(window, Services(empty), &viewer);
  ASSERT_EQ(dialog->OnInitDialog(), std::nullopt);
  EXPECT_EQ(window.AboutAction(), nullptr);
  EXPECT_NE(window.Widget().contextMenuPolicy(), Qt::ActionsContextMenu);
}

TEST_F(QtMainWindowTest, AStartUpRefusalShowsItsMessageAndEndsWithZero) {
  std::filesystem::remove(ConfigPath());
  ModalSeen seen;
  AnswerNextModal(seen);
  EXPECT_EQ(CORXPrerequisitCheckAppApp(Services()).Run(window), 0);
  EXPECT_EQ(seen.text, QStringLiteral("Application is Unable to Load Configuration File..."));
  EXPECT_FALSE(window.Widget().isVisible());
  EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace orx
