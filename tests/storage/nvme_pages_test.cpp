/*
 * Checks how raw NVMe pages become figures, a failing verdict and strings, and which admin
 * commands ask for those pages. Fixture pages cover whole drives, while zeroed pages with a few
 * bytes set cover the edges of temperature, counters and warning bits. Those hand-built pages rely
 * on the log's layout: warning bits in byte 0, kelvin in bytes 1 and 2, power-on hours from byte
 * 128, multi-byte values with the low byte first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "storage/nvme_admin_command.h"
#include "storage/nvme_health_log.h"
#include "storage/nvme_identify_page.h"
#include "support/fixture_page.h"

namespace orx {
namespace {

using testing::NvmeHealthPage;
using testing::NvmeIdentifyPage;

// The ceiling of the signed hour count, 2^63 - 1; larger counts on the page must end up here
// instead of wrapping to a negative number.
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

TEST(NvmePages, PagesGiveTheDriveFigures) {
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
    // The figures start with the temperature, whereas a row of the table starts with the hours.
    EXPECT_EQ(ParseNvmeHealthLog(page),
              (NvmeHealthFigures{c.temperature, c.power_on_hours, c.media_errors}))
        << c.page;
    EXPECT_EQ(NvmeHealthSaysFailing(page), c.failing) << c.page;
  }
}

TEST(NvmePages, TemperatureAndCountersAtTheirEdges) {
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
    // 300 K is 012Ch, so 2Ch goes into byte 1 and 01h into byte 2; the expected result is 300 -
    // 273 = 27.
    page[1] = static_cast<std::uint8_t>(c.kelvin & 0xFFU);
    page[2] = static_cast<std::uint8_t>(c.kelvin >> 8U);
    // With counter_byte 7 this fills bytes 128 to 134 with FFh, and a top byte of 7Fh then makes
    // exactly 2^63 - 1, while 80h goes beyond it. With counter_byte 0 the loop does nothing and
    // the count is the single byte.
    for (std::size_t i = 0; i < c.counter_byte; ++i) {
      page[128 + i] = 0xFF;
    }
    page[128 + c.counter_byte] = c.value;
    const NvmeHealthFigures figures = ParseNvmeHealthLog(page);
    EXPECT_EQ(figures.temperature_celsius, c.celsius) << c.what;
    EXPECT_EQ(figures.power_on_hours, c.hours) << c.what;
  }
}

TEST(NvmePages, CriticalWarningBitsThatMeanFailing) {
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
    // A fresh zeroed page for each row, so a verdict can come from this one bit alone.
    NvmeHealthLogPage page{};
    page[0] = bit;
    EXPECT_EQ(NvmeHealthSaysFailing(page), failing) << static_cast<int>(bit);
  }
}

TEST(NvmePages, IdentifyGivesModelAndFirmwareWithTheirPadding) {
  const NvmeIdentifyStrings strings = ParseNvmeIdentifyPage(NvmeIdentifyPage());
  // The model fills its 40 characters with seven trailing spaces, which the parser must not trim.
  EXPECT_EQ(strings.model, u"EXAMPLE NVMe SSD 970 EVO Plus 1TB       ");
  EXPECT_EQ(strings.firmware, u"2B2QEXM7");
  const std::uint8_t cut[] = {'A', 'B', 0, 'C'};
  EXPECT_EQ(NvmeStringToText(cut), u"AB");
}

TEST(NvmePages, AdminCommandsNameTheirPages) {
  // Get Log Page for the whole controller, log 02h, 128 dwords (NUMDL 7Fh); Identify
  // with CNS 01h.
  EXPECT_EQ(NvmeGetHealthLog::kOpcode, 0x02);
  EXPECT_EQ(NvmeGetHealthLog::kNamespace, 0xFFFFFFFFU);
  // 512 bytes are 128 dwords; the count is stored less one, as 7Fh, in the upper half, above log
  // number 02h in the low byte.
  EXPECT_EQ(NvmeGetHealthLog::Cdw10(), 0x007F0002U);
  EXPECT_EQ(sizeof(NvmeGetHealthLog::Page), 512U);
  EXPECT_EQ(NvmeIdentifyController::kOpcode, 0x06);
  EXPECT_EQ(NvmeIdentifyController::kNamespace, 0U);
  EXPECT_EQ(NvmeIdentifyController::Cdw10(), 0x01U);
  EXPECT_EQ(sizeof(NvmeIdentifyController::Page), 4096U);
}

}  // namespace
}  // namespace orx
