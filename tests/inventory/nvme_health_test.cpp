/*
 * Checks that the two NVMe pages are handled independently, using a device that answers with
 * prepared pages. What the identify page supplies, model and firmware, and what the health page
 * supplies, temperature and hours, are each left at their defaults when that page is missing.
 */
#include "inventory/nvme_health.h"

#include <gtest/gtest.h>

#include "support/fixture_page.h"

namespace orx {
namespace {

using testing::NvmeHealthPage;
using testing::NvmeIdentifyPage;

// An optional left empty plays a drive that refuses that command.
class ScriptedNvme final : public NvmeDevice {
 public:
  std::optional<NvmeHealthLogPage> health;
  std::optional<NvmeIdentifyControllerPage> identify;
  std::optional<NvmeIdentifyControllerPage> Execute(
      const NvmeIdentifyController& /*command*/) override {
    return identify;
  }
  std::optional<NvmeHealthLogPage> Execute(const NvmeGetHealthLog& /*command*/) override {
    return health;
  }
};

TEST(NvmeHealth, ARefusedPageLeavesItsFiguresEmpty) {
  ScriptedNvme no_identify;
  no_identify.health = NvmeHealthPage("health-healthy.hex");
  PhysicalDriveInfo drive;
  // The result follows the health page: a missing identify page doesn't make the read fail.
  EXPECT_TRUE(ReadNvmeHealth(no_identify, drive));
  EXPECT_TRUE(drive.SmartModel.empty());
  EXPECT_EQ(drive.PowerOnHours, 1234);

  ScriptedNvme no_health;
  no_health.identify = NvmeIdentifyPage();
  PhysicalDriveInfo other;
  EXPECT_FALSE(ReadNvmeHealth(no_health, other));
  EXPECT_EQ(other.SmartFirmware, u"2B2QEXM7");
  EXPECT_EQ(other.Temperature, 0U);
  EXPECT_EQ(other.PowerOnHours, 0);
}

}  // namespace
}  // namespace orx
