#include "platform/linux/services/linux_text_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "support/temp_dir.h"

namespace orx {
namespace {

// Waits for a file that another process writes; the bound only keeps a broken test from
// hanging.
std::string AwaitFile(const std::filesystem::path& path) {
  for (int attempt = 0; attempt < 500 && !std::filesystem::exists(path / "done"); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return testing::ReadBytes(path / "arguments");
}

TEST(LinuxTextViewer, HandsTheFileOverAsOneArgumentWithoutAShell) {
  const testing::TempDir dir;
  // Records its arguments one per line, then marks that it is done.
  const std::filesystem::path opener =
      dir.Write("opener",
                "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; "
                "done > arguments\ntouch done\n");
  ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
  const std::filesystem::path report = dir.Path() / "my files; $(touch injected) 'x' \"y\".txt";

  LinuxTextViewer viewer(opener.string());
  ASSERT_TRUE(viewer.Launch(report));
  EXPECT_EQ(AwaitFile(dir.Path()), report.string() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "injected"));
}

// xdg-open without a program for text files ends with status 3 or 4 after a moment; an
// opener that hands the file over ends with 0; the viewer itself keeps running.
TEST(LinuxTextViewer, AnOpenerThatEndsWithAFailureIsAFailedLaunch) {
  const testing::TempDir dir;
  const struct {
    const char* script;
    bool shown;
  } cases[] = {{"#!/bin/sh\nsleep 0.3\nexit 3\n", false},
               {"#!/bin/sh\nkill -TERM $$\n", false},
               {"#!/bin/sh\nexit 0\n", true},
               {"#!/bin/sh\nexec sleep 5\n", true}};
  for (const auto& each : cases) {
    const std::filesystem::path opener = dir.Write("opener", each.script);
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    LinuxTextViewer viewer(opener.string(), std::chrono::milliseconds(1500));
    EXPECT_EQ(viewer.Launch(dir.Path() / "report.txt"), each.shown) << each.script;
  }
}

TEST(LinuxTextViewer, AMissingOpenerIsAFailedLaunch) {
  LinuxTextViewer viewer("orx-no-such-opener");
  EXPECT_FALSE(viewer.Launch("/tmp/report.txt"));
}

}  // namespace
}  // namespace orx
