#include "inventory/nvme_health.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/captured_page.h"

namespace orx {
namespace {

using testing::NvmeHealthPage;
using testing::NvmeIdentifyPage;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

TEST(NvmeHealth, PagesGiveTheDriveFigures) {
  struct Case {
    const char* page;
    std::int64_t power_on_hours;
    std::int64_t media_errors;
    std::uint32_t temperature;
    bool failing;
  };
  const Case cases[] = {
      {"health-healthy.hex", 1234, 0, 36, false},
      // Bit 1 (too hot) alone is a warning about the moment, not a failing drive.
      {"health-hot.hex", 5000, 0, 105, false},
      {"health-past-limit.hex", 43812, 2, 40, false},
      {"health-critical-warning.hex", 20000, 37, 45, true},
  };
  for (const Case& c : cases) {
    const NvmeHealthLogPage page = NvmeHealthPage(c.page);
    PhysicalDriveInfo drive;
    ApplyNvmeHealthLog(page, drive);
    EXPECT_EQ(drive.Temperature, c.temperature) << c.page;
    EXPECT_EQ(drive.PowerOnHours, c.power_on_hours) << c.page;
    EXPECT_EQ(drive.ReallocatedSectors, c.media_errors) << c.page;
    EXPECT_EQ(NvmeHealthSaysFailing(page), c.failing) << c.page;
  }
}

TEST(NvmeHealth, TemperatureAndCountersAtTheirEdges) {
  struct Case {
    const char* what;
    std::size_t counter_byte;  // the highest power-on hours byte set, 0-based
    std::int64_t hours;
    std::uint32_t celsius;
    std::uint16_t kelvin;
    std::uint8_t value;  // of that highest byte; the bytes below it are all FFh
  };
  const Case cases[] = {
      {"no temperature reported", 0, 1, 0, 0, 1},
      {"freezing", 0, 1, 0, 273, 1},
      {"below freezing stays 0", 0, 1, 0, 260, 1},
      {"one above freezing", 0, 1, 1, 274, 1},
      {"largest 64-bit count", 7, kLargest, 27, 300, 0x7F},
      {"64-bit count with the top bit clamps", 7, kLargest, 27, 300, 0x80},
      {"count beyond 64 bits clamps", 15, kLargest, 27, 300, 0x01},
  };
  for (const Case& c : cases) {
    NvmeHealthLogPage page{};
    page[1] = static_cast<std::uint8_t>(c.kelvin & 0xFFU);
    page[2] = static_cast<std::uint8_t>(c.kelvin >> 8U);
    for (std::size_t i = 0; i < c.counter_byte; ++i) {
      page[128 + i] = 0xFF;
    }
    page[128 + c.counter_byte] = c.value;
    PhysicalDriveInfo drive;
    ApplyNvmeHealthLog(page, drive);
    EXPECT_EQ(drive.Temperature, c.celsius) << c.what;
    EXPECT_EQ(drive.PowerOnHours, c.hours) << c.what;
  }
}

TEST(NvmeHealth, CriticalWarningBitsThatMeanFailing) {
  const std::pair<std::uint8_t, bool> bits[] = {
      {0x01, true},   // spare below threshold
      {0x02, false},  // temperature
      {0x04, true},   // reliability degraded
      {0x08, true},   // read-only
      {0x10, true},   // volatile memory backup failed
      {0x20, false},  // persistent memory region read-only
      {0x00, false},
  };
  for (const auto& [bit, failing] : bits) {
    NvmeHealthLogPage page{};
    page[0] = bit;
    EXPECT_EQ(NvmeHealthSaysFailing(page), failing) << static_cast<int>(bit);
  }
}

TEST(NvmeHealth, IdentifyGivesModelAndFirmwareWithTheirPadding) {
  PhysicalDriveInfo drive;
  ApplyNvmeIdentify(NvmeIdentifyPage(), drive);
  EXPECT_EQ(drive.SmartModel, u"EXAMPLE NVMe SSD 970 EVO Plus 1TB       ");
  EXPECT_EQ(drive.SmartFirmware, u"2B2QEXM7");
  const std::uint8_t cut[] = {'A', 'B', 0, 'C'};
  EXPECT_EQ(NvmeStringToText(cut), u"AB");
}

class ScriptedNvme final : public NvmeDevice {
 public:
  std::optional<NvmeHealthLogPage> health;
  std::optional<NvmeIdentifyControllerPage> identify;
  std::optional<NvmeHealthLogPage> ReadHealthLog() override { return health; }
  std::optional<NvmeIdentifyControllerPage> IdentifyController() override { return identify; }
};

TEST(NvmeHealth, ARefusedPageLeavesItsFiguresEmpty) {
  ScriptedNvme no_identify;
  no_identify.health = NvmeHealthPage("health-healthy.hex");
  PhysicalDriveInfo drive;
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
