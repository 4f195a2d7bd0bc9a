/*
 * Checks how DownloadConfigFile cuts a body into blocks of 16384 bytes on its way to disk. The
 * scripted client delivers the body in pieces of a chosen size, the kernel double records the
 * file's size at each forced write, and the finished file must equal the body byte for byte.
 */
#include <gtest/gtest.h>

#include "config/config_acquisition.h"
#include "support/engine_fixture.h"
#include "support/requirements_bodies.h"

namespace orx {
namespace {

using ConfigDownloadTest = testing::ProgramFolderTest;

struct BlockCase {
  const char* name;
  std::size_t body_size;
  std::size_t piece_size;  // 0: the body arrives in one piece
  // Running totals rather than block lengths. With pieces of 20000, the first fills a block and
  // leaves 3616 bytes over; the second brings that to 23616, enough for one more block and a rest
  // of 7232, hence 16384, 32768 and 40000.
  std::vector<std::uintmax_t> file_size_at_each_force;
};

TEST_F(ConfigDownloadTest, WritesFullBlocksThenTheRestEachForcedToDisk) {
  const BlockCase cases[] = {
      {"less than a block", 100, 0, {100}},
      {"exactly one block, no final block", 16384, 0, {16384}},
      {"one byte more: a final block of 1 byte", 16385, 0, {16384, 16385}},
      {"small pieces across the block edge", 16385, 1000, {16384, 16385}},
      {"pieces larger than a block", 40000, 20000, {16384, 32768, 40000}},
  };
  const std::filesystem::path target = dir.Path() / "downloaded_orxConfig.ini";
  for (const BlockCase& c : cases) {
    // The record is cleared per case but the target file is not removed, so later cases also show
    // that a download starts the file afresh.
    kernel.forced_sizes.clear();
    http.reachable = true;
    http.body = testing::RequirementsFileOfSize(c.body_size);
    http.content_length = c.body_size;
    http.piece_size = c.piece_size;
    EXPECT_TRUE(DownloadConfigFile(kernel, http, HttpRequest{"http://config.test/x.ini"}, target)
                    .Succeeded())
        << c.name;
    EXPECT_EQ(kernel.forced_sizes, c.file_size_at_each_force) << c.name;
    EXPECT_EQ(testing::ReadBytes(target), http.body) << c.name;
  }
}

}  // namespace
}  // namespace orx
