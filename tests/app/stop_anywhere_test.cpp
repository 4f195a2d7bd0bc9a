// Stop pressed at random instants of a scan, with the pauses shortened so that the
// instants fall as often into the scan's work as into its pauses. Every press must end
// the scan with 66 or its verdict, without a hang; a scan started right after the press
// supersedes the stopped one, and what that one still does must never reach the screen
// or the report. A failure names the seed and the press; ORX_STOP_SEED replays another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iterator>
#include <random>
#include <thread>

#include "app/main_dialog.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr unsigned kDefaultSeed = 20261215;
constexpr int kPresses = 200;
// The program's pauses, a thousand times shorter: 2 ms after each check.
constexpr int kPauseDivisor = 1000;
// Far longer than any shortened scan, even under ThreadSanitizer.
constexpr milliseconds kHangLimit{20000};

class ShortPause final : public Pauser {
 public:
  void Pause(milliseconds duration) override {
    std::this_thread::sleep_for(std::chrono::duration_cast<microseconds>(duration) / kPauseDivisor);
  }
};

// Threads of the whole process, from the kernel's list of its tasks.
std::size_t ProcessThreads() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

unsigned Seed() {
  const char* text = std::getenv("ORX_STOP_SEED");
  return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : kDefaultSeed;
}

// What one scan wrote on the three lines and the bar from its start on.
struct ScreenTail {
  std::vector<std::u16string> heading;
  std::vector<std::u16string> details;
  std::vector<std::u16string> result;
  std::vector<int> bar;
};

template <typename T>
bool EndsWith(const std::vector<T>& all, const std::vector<T>& tail) {
  return all.size() >= tail.size() &&
         std::equal(tail.begin(), tail.end(), all.end() - static_cast<std::ptrdiff_t>(tail.size()));
}

// The stopped scan may still write until the new press retires it, so the new scan's
// screen is the end of what was written after the mark; anything the stopped scan wrote
// after being retired would sit inside that end and break it.
bool EndsWithScan(const ScreenTail& seen, const ScreenTail& scan) {
  return EndsWith(seen.heading, scan.heading) && EndsWith(seen.details, scan.details) &&
         EndsWith(seen.result, scan.result) && EndsWith(seen.bar, scan.bar);
}

class StopAnywhereTest : public testing::ProgramFolderTest {
 protected:
  StopAnywhereTest() {
    dir.Write("OrxConfig.ini", "[VOLUME]\nFSSupported=NTFS\n");
    dialog = std::make_unique<CORXPrerequisitCheckAppDlg>(window, Services());
  }
  EngineServices Services() { return ProgramFolderTest::Services(strings, short_pause, http); }

  struct Marks {
    std::size_t heading, details, result, bar;
  };
  Marks Mark() {
    const std::lock_guard lock(window.ui_mutex);
    return {window.lines.at(ControlId::kHeadingLine).history.size(),
            window.lines.at(ControlId::kDetailsText).history.size(),
            window.lines.at(ControlId::kResultLine).history.size(), window.bar.positions.size()};
  }
  template <typename T>
  static std::vector<T> From(const std::vector<T>& all, std::size_t mark) {
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
  }
  ScreenTail Since(const Marks& marks) {
    const std::lock_guard lock(window.ui_mutex);
    return {From(window.lines.at(ControlId::kHeadingLine).history, marks.heading),
            From(window.lines.at(ControlId::kDetailsText).history, marks.details),
            From(window.lines.at(ControlId::kResultLine).history, marks.result),
            From(window.bar.positions, marks.bar)};
  }

  // The scan's code, or a failed test that stops here rather than hanging the run.
  ResultCode EndOfScan(const std::string& where) {
    const std::optional<ResultCode> code = dialog->CurrentScanResult(kHangLimit);
    if (!code) {
      (void)std::fprintf(stderr, "%s: the scan did not end within %lld ms\n", where.c_str(),
                         static_cast<long long>(kHangLimit.count()));
      std::abort();
    }
    return *code;
  }
  // Every scan thread ends, the superseded scan's included.
  void AllThreadsEnd(const std::string& where) {
    auto joined = std::async(std::launch::async, [this] { dialog->WaitForScanThreads(); });
    if (joined.wait_for(kHangLimit) != std::future_status::ready) {
      (void)std::fprintf(stderr, "%s: a scan thread did not end within %lld ms\n", where.c_str(),
                         static_cast<long long>(kHangLimit.count()));
      std::abort();
    }
  }

  ShortPause short_pause;
  testing::RecordingWindow window;
  std::unique_ptr<CORXPrerequisitCheckAppDlg> dialog;
};

TEST_F(StopAnywhereTest, EveryInstantEndsCleanlyAndASupersededScanStaysSilent) {
  const std::size_t threads_before = ProcessThreads();
  ASSERT_EQ(dialog->OnInitDialog(), std::nullopt);

  // An undisturbed scan: its length spans the instants, its screen and report are what a
  // scan that supersedes a stopped one must show.
  const Marks before = Mark();
  const auto started = std::chrono::steady_clock::now();
  dialog->OnScanSystem();
  ASSERT_EQ(EndOfScan("undisturbed scan"), result::kAllChecksPassed);
  const auto scan_length = std::chrono::steady_clock::now() - started;
  AllThreadsEnd("undisturbed scan");
  const ScreenTail clean_screen = Since(before);
  const std::string clean_report = testing::ReadBytes(ReportPath());

  const unsigned seed = Seed();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> instant(
      0, std::chrono::duration_cast<microseconds>(scan_length).count());
  for (int press = 0; press < kPresses; ++press) {
    const std::string where = "seed " + std::to_string(seed) + ", press " + std::to_string(press);
    SCOPED_TRACE(where);
    const bool supersede = press % 2 == 1;
    dialog->OnScanSystem();
    std::this_thread::sleep_for(microseconds(instant(random)));
    dialog->OnStop();
    if (!supersede) {
      const ResultCode code = EndOfScan(where);
      EXPECT_TRUE(code == result::kStopped || code == result::kAllChecksPassed) << code;
      AllThreadsEnd(where);
      continue;
    }
    const Marks marks = Mark();
    dialog->OnScanSystem();
    EXPECT_EQ(EndOfScan(where), result::kAllChecksPassed);
    AllThreadsEnd(where);
    EXPECT_TRUE(EndsWithScan(Since(marks), clean_screen));
    EXPECT_EQ(testing::ReadBytes(ReportPath()), clean_report);
    if (HasFailure()) {
      break;  // one press's story is enough to read
    }
  }
  EXPECT_EQ(ProcessThreads(), threads_before);
}

}  // namespace
}  // namespace orx
