// Where an installed program keeps its files, and where a portable one keeps them.
#include "platform/linux/services/installed_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace orx::linux_impl {
namespace {

// The folder passed in is the program's own, and the shipped configuration is expected at
// share/orx-precheck beside it, under the same prefix.
TEST(InstalledFiles, OnlyAProgramInAnInstalledLayoutIsInstalled) {
  const testing::TempDir dir;
  const std::filesystem::path prefix = dir.Path() / "usr";
  std::filesystem::create_directories(prefix / "share/orx-precheck");
  dir.Write("usr/share/orx-precheck/OrxConfig.ini", "[OS]\n");
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(dir.Path() / "build/bin");
  std::filesystem::create_directories(dir.Path() / "usr/share/orx-precheck/bin");
  EXPECT_EQ(InstalledDefaultConfig(prefix / "bin"), prefix / "share/orx-precheck/OrxConfig.ini");
  // With a trailing slash, parent_path() only drops the slash and yields usr/bin again, so the
  // prefix needs more than one plain step up.
  EXPECT_EQ(InstalledDefaultConfig(prefix / "bin/"), prefix / "share/orx-precheck/OrxConfig.ini");
  // An unpacked program keeps its own folder, whatever the folder's name.
  EXPECT_EQ(InstalledDefaultConfig(dir.Path() / "build/bin"), std::nullopt);
  EXPECT_EQ(InstalledDefaultConfig(prefix), std::nullopt);
  // Here the configuration lies directly in the parent folder, not in share/orx-precheck below it,
  // so this does not count as installed.
  EXPECT_EQ(InstalledDefaultConfig(dir.Path() / "usr/share/orx-precheck/bin"), std::nullopt);
}

TEST(InstalledFiles, StateFolderOfAdministratorAndUser) {
  struct Case {
    bool administrator;
    const char* xdg_state_home;
    const char* home;
    std::optional<std::filesystem::path> folder;
  };
  // An administrator gets the system folder whatever the variables say. For a user, an empty or
  // relative XDG_STATE_HOME counts as unset and HOME takes over; without an absolute HOME there is
  // no folder at all.
  const Case cases[] = {
      {true, "/home/ann/.state", "/home/ann", "/var/lib/orx-precheck"},
      {false, "/home/ann/.state", "/home/ann", "/home/ann/.state/orx-precheck"},
      {false, "", "/home/ann", "/home/ann/.local/state/orx-precheck"},
      {false, "relative/state", "/home/ann", "/home/ann/.local/state/orx-precheck"},
      {false, nullptr, nullptr, std::nullopt},
      {false, nullptr, "relative", std::nullopt},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so the message needs its own text for it.
    EXPECT_EQ(StateFolder(c.administrator, c.xdg_state_home, c.home), c.folder)
        << c.administrator << " " << (c.xdg_state_home ? c.xdg_state_home : "(null)");
  }
}

TEST(InstalledFiles, PreparedFolderKeepsADownloadedRequirementsFile) {
  const testing::TempDir dir;
  const std::filesystem::path shipped = dir.Write("OrxConfig.ini", "[OS]\nshipped\n");
  const std::filesystem::path state = dir.Path() / "state/orx-precheck";
  // Neither state nor orx-precheck exists yet, so the call has to create both levels before it
  // copies the shipped file.
  ASSERT_TRUE(PrepareStateFolder(state, shipped));
  EXPECT_EQ(testing::ReadBytes(state / "OrxConfig.ini"), "[OS]\nshipped\n");
  dir.Write("state/orx-precheck/OrxConfig.ini", "[OS]\ndownloaded\n");
  // The second call meets an existing file and must succeed without copying over it.
  ASSERT_TRUE(PrepareStateFolder(state, shipped));
  EXPECT_EQ(testing::ReadBytes(state / "OrxConfig.ini"), "[OS]\ndownloaded\n");
  // A file where the folder should be: no folder, and nothing written.
  const std::filesystem::path blocked = dir.Write("blocked", "");
  EXPECT_FALSE(PrepareStateFolder(blocked / "orx-precheck", shipped));
}

}  // namespace
}  // namespace orx::linux_impl
