/*
 * Exercises the Linux services for files, computer name, elevation and kernel version partly
 * against the machine running the tests and partly with made-up input. File operations run on real
 * files in temporary folders, and their steps build on each other, so their order matters. The
 * rules for short names and kernel releases are static functions, which lets the tests feed them
 * names and releases this machine does not have.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

#include "base/wide_text.h"
#include "platform/linux/services/linux_administrator_rights.h"
#include "platform/linux/services/linux_kernel_services.h"
#include "platform/linux/services/linux_os_version_query.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

TEST(LinuxKernelServices, KnowsWhereTheProgramIsAndWhatTheComputerIsCalled) {
  const LinuxKernelServices kernel;
  const auto executable = kernel.ExecutablePath();
  ASSERT_TRUE(executable.has_value());
  // This is the test program's own file name, so renaming the build target means changing it here.
  EXPECT_EQ(executable->filename(), "orx_linux_tests");

  std::array<char, 256> host{};
  // One byte is held back from the zero-filled array, so the name stays terminated even if it is
  // cut.
  ASSERT_EQ(gethostname(host.data(), host.size() - 1), 0);
  const std::string_view name(host.data());
  // Without a dot, find returns npos and substr keeps the whole name.
  EXPECT_EQ(kernel.ComputerName(), Utf8ToWide(name.substr(0, name.find('.'))));
}

TEST(LinuxKernelServices, TheShortNameFallsBackToTheWholeNodeName) {
  const std::string longest(64, 'a');  // the length gethostname cannot hand over
  // Cutting the last name at its first dot would leave nothing, so it is kept whole.
  const struct {
    std::string node;
    std::string short_name;
  } cases[] = {{"pc-17.corp.example", "pc-17"},
               {"pc-17", "pc-17"},
               {longest, longest},
               {longest + ".corp", longest},
               {".hidden.example", ".hidden.example"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LinuxKernelServices::ShortComputerName(c.node), c.short_name) << c.node;
  }
}

TEST(LinuxKernelServices, FileOperations) {
  testing::TempDir dir;
  LinuxKernelServices kernel;
  const auto source = dir.Write("a.ini", "content");
  EXPECT_TRUE(kernel.FileIsReadable(source));
  EXPECT_FALSE(kernel.FileIsReadable(dir.Path()));
  EXPECT_FALSE(kernel.FileIsReadable(dir.Path() / "absent"));

  EXPECT_TRUE(kernel.RemoveFile(source));
  // The file is already gone, and removing nothing counts as a failure.
  EXPECT_FALSE(kernel.RemoveFile(source));
}

TEST(LinuxKernelServices, ReplacesAFileInOneStepUnlessItIsMarkedReadOnly) {
  testing::TempDir dir;
  LinuxKernelServices kernel;
  const auto config = dir.Write("OrxConfig.ini", "old");
  const auto download = dir.Write("downloaded_orxConfig.ini", "new");
  EXPECT_TRUE(kernel.ForceFileToDisk(download));
  EXPECT_FALSE(kernel.ForceFileToDisk(dir.Path() / "absent"));

  // The download is moved, not copied: its content takes over the target's name and its old name
  // disappears.
  EXPECT_TRUE(kernel.ReplaceFileAtomically(download, config));
  EXPECT_EQ(testing::ReadBytes(config), "new");
  EXPECT_FALSE(std::filesystem::exists(download));

  // No write permission for anyone marks a file read-only, even for root.
  dir.Write("downloaded_orxConfig.ini", "newer");
  // This replaces all permission bits, leaving only reading for the owner.
  std::filesystem::permissions(config, std::filesystem::perms::owner_read);
  EXPECT_FALSE(kernel.ReplaceFileAtomically(download, config));
  EXPECT_EQ(testing::ReadBytes(config), "new");

  // Neither a folder as the target nor a missing source may pass for a replacement.
  std::filesystem::create_directory(dir.Path() / "folder");
  EXPECT_FALSE(kernel.ReplaceFileAtomically(download, dir.Path() / "folder"));
  EXPECT_FALSE(kernel.ReplaceFileAtomically(dir.Path() / "absent", dir.Path() / "other.ini"));
}

// Each missing piece is named with what to install; nothing is started without it.
TEST(LinuxAdministratorRights, SaysWhichElevationToolIsMissing) {
  const testing::TempDir dir;
  const std::filesystem::path present = dir.Write("present", "");
  const std::filesystem::path missing = dir.Path() / "missing";
  // Each row lacks exactly one tool, so the message can only be about that one.
  const struct {
    ElevationTools tools;
    std::u16string_view names;
  } cases[] = {
      {{missing, present, present}, u"pkexec is not installed"},
      {{"/bin/true", missing, present}, u"sudo apt install polkitd"},
      {{"/bin/true", present, missing}, u"(D-Bus)"},
  };
  for (const auto& each : cases) {
    LinuxAdministratorRights rights({}, each.tools);
    EXPECT_EQ(rights.RunAgainWithRights(), std::nullopt);
    // Only a telling part of the message is compared, leaving the rest of its wording free.
    EXPECT_NE(rights.WhyNotRunAgain().find(each.names), std::u16string::npos)
        << WideToUtf8(rights.WhyNotRunAgain());
  }
}

TEST(LinuxOsVersionQuery, EveryCurrentKernelPassesTheGate) {
  // The limit lies above 2.6.32 and no higher than 3.10.0. Distribution suffixes do not disturb
  // the comparison, and a release without a number fails.
  EXPECT_TRUE(LinuxOsVersionQuery::KernelIsModernEnough("6.1.0-27-amd64"));
  EXPECT_TRUE(LinuxOsVersionQuery::KernelIsModernEnough("3.10.0-1160.el7.x86_64"));
  EXPECT_FALSE(LinuxOsVersionQuery::KernelIsModernEnough("2.6.32-754.el6.x86_64"));
  EXPECT_FALSE(LinuxOsVersionQuery::KernelIsModernEnough("unknown"));
  EXPECT_TRUE(LinuxOsVersionQuery().IsAtLeast(6, 0, 0));
  EXPECT_FALSE(LinuxOsVersionQuery().IsAtLeast(11, 0, 0));
}

}  // namespace
}  // namespace orx
