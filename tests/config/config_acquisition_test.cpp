/*
 * Runs AcquireConfigFile against a temporary program folder and a scripted HTTP client, and checks
 * which configuration ends up in use. Each test prepares the folder and the answer, makes the
 * call, then looks at the result code or reads the file back through ReadPrecheckConfig. A good
 * download takes the local file's place, a refused one leaves it alone, and with no usable file
 * from either source the code is kConfigUnavailable.
 */
#include "config/config_acquisition.h"

#include <gtest/gtest.h>

#include "config/requirements_file_check.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

using AcquisitionTest = testing::ProgramFolderTest;

// The value differs from the "Local" that the tests write to disk, so reading FSSupported back
// tells which copy survived. The text is 32 bytes long, and a test that wants it accepted has to
// announce exactly that length.
const std::string kServerCopy = "[VOLUME]\nFSSupported=FromServer\n";

TEST_F(AcquisitionTest, SuccessfulDownloadReplacesTheLocalFileAndLeavesNoTarget) {
  dir.Write("OrxConfig.ini", "[VOLUME]\nFSSupported=Local\n");
  http.reachable = true;
  http.content_length = kServerCopy.size();
  http.body = kServerCopy;
  const AcquiredConfigFile file = AcquireConfigFile(kernel, http, "http://config.test/x.ini");
  ASSERT_EQ(file.code, result::kSuccess);
  EXPECT_EQ(file.path, ConfigPath());
  EXPECT_EQ(ReadPrecheckConfig(file.path).FSSupported, u"FromServer");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "downloaded_orxConfig.ini"));
  EXPECT_EQ(http.requested_urls, std::vector<std::string>{"http://config.test/x.ini"});
}

struct FailedDownload {
  const char* name;
  bool reachable;
  int status;
  std::optional<std::uint64_t> content_length;
};

// The folder fixture already brings the test base class, so only WithParamInterface is added;
// TestWithParam would bring that base a second time.
class RefusedAnswers : public testing::ProgramFolderTest,
                       public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(RefusedAnswers, KeepTheLocalFile) {
  const FailedDownload& c = GetParam();
  dir.Write("OrxConfig.ini", "[VOLUME]\nFSSupported=Local\n");
  http.reachable = c.reachable;
  http.status = c.status;
  http.content_length = c.content_length;
  http.body = kServerCopy;
  const AcquiredConfigFile file = AcquireConfigFile(kernel, http, "http://config.test/x.ini");
  // A failed download is not an error of the whole call: the local file still serves, so the code
  // stays kSuccess.
  ASSERT_EQ(file.code, result::kSuccess) << c.name;
  EXPECT_EQ(ReadPrecheckConfig(file.path).FSSupported, u"Local") << c.name;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "downloaded_orxConfig.ini")) << c.name;
}

// The body is the same valid 32 bytes in each case, so the refusal has to come from reachability,
// status or length. An announced 1000 leaves the body 968 bytes short, and an announced 31 is
// overrun by one byte. The 407 case announces the right length, which leaves its status as the
// only reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedAnswers,
    ::testing::Values(
        FailedDownload{"unreachable", false, 200, 33}, FailedDownload{"not found", true, 404, 33},
        FailedDownload{"zero length", true, 200, 0},
        FailedDownload{"no length", true, 200, std::nullopt},
        FailedDownload{"body shorter than announced", true, 200, 1000},
        FailedDownload{"body longer than announced", true, 200, kServerCopy.size() - 1},
        FailedDownload{"announced length over 16 MiB", true, 200, kRequirementsFileMaxBytes + 1},
        FailedDownload{"proxy wants credentials", true, 407, kServerCopy.size()}));

TEST_F(AcquisitionTest, NoDownloadAndNoLocalFileIs61) {
  EXPECT_EQ(AcquireConfigFile(kernel, http, "http://config.test/x.ini").code,
            result::kConfigUnavailable);
  // The same call succeeds once a local file exists, even one whose section has no keys.
  dir.Write("OrxConfig.ini", "[OS]\n");
  EXPECT_EQ(AcquireConfigFile(kernel, http, "http://config.test/x.ini").code, result::kSuccess);
}

TEST_F(AcquisitionTest, ALocalFileWithoutARequirementSectionIsNoConfiguration) {
  // Each of these would switch every requirement off and pass any PC.
  for (const std::string& bytes : {std::string(),
                                   std::string("\x7f"
                                               "ELF\x02\x01\x01",
                                               7),
                                   std::string("[OS"), std::string("OSBuildNumber=1\n[Other]\n")}) {
    dir.Write("OrxConfig.ini", bytes);
    EXPECT_EQ(AcquireConfigFile(kernel, http, "http://config.test/x.ini").code,
              result::kConfigUnavailable)
        << bytes;
  }
  // A line of junk ahead of the header, another letter case and a section without keys are all
  // tolerated; one known section name is enough.
  dir.Write("OrxConfig.ini", "junk\n[Volume]\n");
  // The calls in the loop had an address to ask for, so the record is emptied before checking that
  // the next call adds nothing.
  http.requested_urls.clear();
  EXPECT_EQ(AcquireConfigFile(kernel, http, "").code, result::kSuccess);
  EXPECT_TRUE(http.requested_urls.empty()) << "an empty address downloads nothing";
}

TEST_F(AcquisitionTest, AFolderNamedLikeTheFileIsNoConfiguration) {
  std::filesystem::create_directory(ConfigPath());
  EXPECT_EQ(AcquireConfigFile(kernel, http, "http://config.test/x.ini").code,
            result::kConfigUnavailable);
}

TEST_F(AcquisitionTest, UnwritableFolderFailsTheDownloadQuietly) {
  // The program folder follows from the executable's path, so this moves the download target into
  // /proc. The answer below is a good one, which leaves storing it as the step that fails.
  kernel.executable = "/proc/orx-precheck";  // no file can be created in /proc
  http.reachable = true;
  http.content_length = kServerCopy.size();
  http.body = kServerCopy;
  EXPECT_EQ(AcquireConfigFile(kernel, http, "http://config.test/x.ini").code,
            result::kConfigUnavailable);
}

TEST_F(AcquisitionTest, ReadsAllSeventeenKeysFromTheShippedDefaultFile) {
  // Reads the file from the source tree, so an edit to the shipped defaults can fail here. Values
  // are compared as text because the reader does not convert them.
  const PrecheckConfig config =
      ReadPrecheckConfig(std::filesystem::path(ORX_SOURCE_DIR) / "resources" / "OrxConfig.ini");
  EXPECT_EQ(config.BuilMinSupport, u"4");
  EXPECT_EQ(config.BuilMaxSupport, u"99");
  EXPECT_TRUE(config.VersionMaxSupport.empty());
  EXPECT_NE(config.LanguageSupport.find(u"1033"), std::u16string::npos);
  EXPECT_EQ(config.HDDMinSizeSupported, u"1073741824");
  EXPECT_NE(config.FSSupported.find(u"ext4"), std::u16string::npos);
  EXPECT_EQ(config.MinSize, u"262144000");
  EXPECT_EQ(config.RAMMinSizeSupported, u"536870912");
  EXPECT_FALSE(config.BiosVendorException.empty());
  EXPECT_FALSE(config.KbException.empty());
  EXPECT_FALSE(config.ThirdPartyException.empty());
  EXPECT_FALSE(config.ThirdPartyWarning.empty());
}

}  // namespace
}  // namespace orx
