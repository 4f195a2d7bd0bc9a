// Pages that disks answer with (ATA IDENTIFY DEVICE and SMART READ DATA, NVMe Identify
// Controller and health log), kept as hex text under tests/fixtures/linux/ata and
// tests/fixtures/linux/nvme.
#ifndef ORX_TESTS_SUPPORT_FIXTURE_PAGE_H
#define ORX_TESTS_SUPPORT_FIXTURE_PAGE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/physical_drives.h"

namespace orx::testing {

// Lines starting with '#' are comments; every other line holds bytes in hex.
template <typename Page>
Page FixtureBytes(const std::string& folder, const std::string& name) {
  std::ifstream in(std::filesystem::path(ORX_SOURCE_DIR) / "tests" / "fixtures" / "linux" / folder /
                   name);
  Page page{};
  std::size_t filled = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream bytes(line);
    unsigned value = 0;
    while (bytes >> std::hex >> value && filled < page.size()) {
      page[filled++] = static_cast<std::uint8_t>(value);
    }
  }
  EXPECT_EQ(filled, page.size()) << name;
  return page;
}

inline SectorBuffer FixturePage(const std::string& name) {
  return FixtureBytes<SectorBuffer>("ata", name);
}

inline NvmeHealthLogPage NvmeHealthPage(const std::string& name) {
  return FixtureBytes<NvmeHealthLogPage>("nvme", name);
}

inline NvmeIdentifyControllerPage NvmeIdentifyPage() {
  return FixtureBytes<NvmeIdentifyControllerPage>("nvme", "identify-controller.hex");
}

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_FIXTURE_PAGE_H
