// Drive letters, sector 0 and SMART. Wine opens physical drives but reads neither
// sector 0 nor SMART data, so those calls are tested here for their failure on Wine and
// for their success with the pages captured from a real SATA SSD, handed back in the
// layout the Windows disk driver uses.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "inventory/smart_data.h"
#include "platform/win32/win32_physical_drives.h"
#include "support/captured_page.h"

namespace orx {
namespace {

using testing::CapturedPage;

constexpr std::size_t kHeaderBytes = 16;

// Answers the three SMART requests the way the disk driver does, from captured pages;
// records the output sizes it was given.
class RecordedDriver final : public DeviceControl {
 public:
  bool Control(std::uint32_t code, std::span<const std::uint8_t> input,
               std::span<std::uint8_t> output, std::uint32_t& returned) override {
    output_sizes.push_back(output.size());
    returned = 0;
    if (code == smart_ioctl::kGetVersion) {
      // GETVERSIONINPARAMS: version 1, revision 1, device map 1, capabilities 7.
      const std::uint8_t reply[] = {1, 1, 0, 1, 7, 0, 0, 0};
      std::copy(std::begin(reply), std::end(reply), output.begin());
      returned = 24;
      return true;
    }
    if (input.size() != 33) {
      return false;
    }
    if (code == smart_ioctl::kSendDriveCommand) {
      returned = 16;
      return true;
    }
    const bool identify = input[smart_block::kCommand] == 0xEC;
    const SectorBuffer page =
        CapturedPage(identify ? "identify-sata-ssd.hex" : "smart-read-data-sata-ssd.hex");
    const std::uint32_t size = page.size();
    std::memcpy(output.data(), &size, sizeof size);  // cBufferSize, then the driver status
    std::copy(page.begin(), page.end(), output.begin() + kHeaderBytes);
    returned = kHeaderBytes + page.size();
    return true;
  }
  std::vector<std::size_t> output_sizes;
};

TEST(Win32SmartDevice, TurnsTheDriversRepliesIntoPages) {
  auto driver = std::make_unique<RecordedDriver>();
  RecordedDriver& recorded = *driver;
  Win32SmartDevice device(std::move(driver));
  EXPECT_EQ(device.GetVersionCapabilities(), 7U);
  EXPECT_TRUE(device.SendCommand(BuildSmartCommandBlock(SmartCommand::kEnableOperations, 0)));

  PhysicalDriveInfo drive;
  ASSERT_TRUE(ReadIdentifyData(device, 0, drive));
  ASSERT_TRUE(ReadSmartAttributes(device, 0, drive));
  EXPECT_EQ(drive.SmartModel, u"EXAMPLE SSD 860 EVO 500GB               ");
  EXPECT_EQ(drive.SmartFirmware, u"RVT04B6Q");
  EXPECT_EQ(drive.ReallocatedSectors, 3U);
  // Identify with room for one sector after the header, SMART READ DATA with three more.
  EXPECT_EQ(recorded.output_sizes, (std::vector<std::size_t>{24, 33, 528, 531}));
}

class ShortReplies final : public DeviceControl {
 public:
  bool Control(std::uint32_t /*code*/, std::span<const std::uint8_t> /*input*/,
               std::span<std::uint8_t> /*output*/, std::uint32_t& returned) override {
    returned = 100;  // "succeeds" with less than a page
    return true;
  }
};

TEST(Win32SmartDevice, AReplyShorterThanAPageIsNoPage) {
  Win32SmartDevice device(std::make_unique<ShortReplies>());
  EXPECT_FALSE(device.ReceiveData(BuildSmartCommandBlock(SmartCommand::kIdentifyDevice, 0)));
}

TEST(Win32PhysicalDrives, OnWineDrivesOpenButGiveNeitherSmartNorSectorZero) {
  Win32PhysicalDrives drives;
  const std::uint32_t mask = drives.LogicalDriveMask();
  ASSERT_NE(mask & (1U << 2U), 0U);  // C:
  EXPECT_TRUE(drives.IsFixedDrive(u"C:\\"));
  EXPECT_FALSE(drives.IsFixedDrive(u"Q:\\"));

  const std::unique_ptr<SmartDevice> device = drives.OpenSmartDevice(0);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->GetVersionCapabilities().has_value());  // ERROR_NOT_SUPPORTED
  EXPECT_FALSE(device->ReceiveData(BuildSmartCommandBlock(SmartCommand::kIdentifyDevice, 0)));
  EXPECT_FALSE(drives.OpenSmartDevice(7));

  SectorBuffer sector{};
  sector.fill(0xA5);
  // Wine opens the drive but cannot even position it.
  EXPECT_EQ(drives.ReadSectorZero(u"\\\\.\\PHYSICALDRIVE0", sector), SectorReadStatus::kSeekFailed);
  EXPECT_TRUE(std::all_of(sector.begin(), sector.end(), [](std::uint8_t b) { return b == 0xA5; }));
  // WMI under Wine gives the device name with doubled backslashes, which opens nothing.
  EXPECT_EQ(drives.ReadSectorZero(u"\\\\\\\\.\\\\PHYSICALDRIVE0", sector),
            SectorReadStatus::kOpenFailed);
}

}  // namespace
}  // namespace orx
