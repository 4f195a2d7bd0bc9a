// --check-config: what an administrator sees before the file goes out, and the exit code
// a script tests.
#include "app/config_check_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

// Each test gets a new temporary folder, and the fake kernel reports the program as lying in it. A
// check without a file therefore looks for OrxConfig.ini in that folder and never beside the real
// test program.
class ConfigCheckCommandTest : public ::testing::Test {
 protected:
  ConfigCheckCommandTest() { kernel.executable = dir.Path() / "orx-precheck"; }

  // Leaving out `file` stands for --check-config without a name. Output is added to `out` and
  // `err`, so a test that checks twice has to clear what it compares again.
  int Check(const std::optional<std::filesystem::path>& file = std::nullopt) {
    return RunConfigCheck(kernel, file, out, err);
  }

  testing::TempDir dir;
  testing::FakeKernel kernel;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ConfigCheckCommandTest, ATypoIsNamedWithItsLineAndTheRequirementAsItIsRead) {
  const std::filesystem::path file =
      dir.Write("fleet.ini",
                "[OS]\n[HDD]\n[VOLUME]\n[BIOS]\n[HOTFIX]\n[SOFTWAREEXCEPTION]\n[RAM]\n"
                "RAMMinSizeSupported=64 GiB\n");
  EXPECT_EQ(Check(file), kConfigCheckFindings);
  // The report shows the value as a scan takes it: reading stops after the digits, so "64 GiB"
  // means 64 bytes.
  EXPECT_NE(out.str().find("  [RAM] RAMMinSizeSupported=64 GiB\n      RAM minimum: 64 bytes\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find(file.string() +
                           ":8: RAMMinSizeSupported=64 GiB: read as 64 bytes; \" GiB\" after the "
                           "number is ignored\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("1 finding: "), std::string::npos);
  // Findings are the result of the command and belong on standard output; standard error stays
  // empty.
  EXPECT_EQ(err.str(), "");
}

TEST_F(ConfigCheckCommandTest, WithoutAFileItChecksTheProgramsOwnCopy) {
  // Written under the name and in the folder where the program looks for its own copy, since
  // Check() below passes no file.
  dir.Write("OrxConfig.ini",
            "[OS]\n[HDD]\n[VOLUME]\n[RAM]\n[BIOS]\n[SOFTWAREEXCEPTION]\n[HOTFIX]\n"
            "KbException=KB1\n");
  EXPECT_EQ(Check(), kConfigCheckClean);
  EXPECT_TRUE(out.str().starts_with("Requirements as a scan reads them from " +
                                    (dir.Path() / "OrxConfig.ini").string() + ":\n"));
  EXPECT_NE(out.str().find("hotfixes refused: those that occur in \"KB1\""), std::string::npos);
  EXPECT_NE(out.str().find("No findings"), std::string::npos);
}

TEST_F(ConfigCheckCommandTest, NoUsableFileEndsWith101AndSaysWhereAndWhy) {
  // Nothing has been written to the folder yet, so the program's own copy does not exist.
  EXPECT_EQ(Check(), kConfigCheckNoFile);
  EXPECT_EQ(err.str(), "No requirements file: " + (dir.Path() / "OrxConfig.ini").string() +
                           " does not exist.\n");
  EXPECT_EQ(out.str(), "");

  // Drops the first message, so that the search below sees only what the second check wrote.
  err.str("");
  // A file that exists but has no known section, such as a sign-in page saved in place of the
  // download, counts as no file and not as one with findings.
  const std::filesystem::path page = dir.Write("page.html", "<html>Sign in</html>\n");
  EXPECT_EQ(Check(page), kConfigCheckNoFile);
  EXPECT_NE(err.str().find(page.string() + " holds none of the sections [OS]"), std::string::npos);
}

TEST(CheckConfigOption, TakesAnOptionalFile) {
  // Returns only the options; a parse error would not show here.
  const auto parse = [](std::vector<std::string_view> words) {
    return ParseCommandLine(words).options;
  };
  EXPECT_TRUE(parse({"--check-config"}).check_config);
  EXPECT_FALSE(parse({"--check-config"}).check_config_file.has_value());
  EXPECT_EQ(parse({"--check-config", "fleet.ini"}).check_config_file, "fleet.ini");
  EXPECT_EQ(parse({"--check-config=fleet.ini"}).check_config_file, "fleet.ini");
  // A following word that is an option is not taken as the file name and still has its own effect.
  const CommandLine followed = parse({"--check-config", "--console"});
  EXPECT_FALSE(followed.check_config_file.has_value());
  EXPECT_TRUE(followed.force_console);
}

}  // namespace
}  // namespace orx
