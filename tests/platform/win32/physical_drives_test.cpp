// Drive letters, sector 0 and SMART. Wine opens physical drives but reads neither
// sector 0 nor SMART data, so those calls are tested here for their failure on Wine and
// for their success with pages built by hand to the ATA layout, handed back in the
// layout the Windows disk driver uses.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "inventory/smart_data.h"
#include "platform/win32/smart_command_block.h"
#include "platform/win32/win32_physical_drives.h"
#include "support/fixture_page.h"

namespace orx {
namespace {

using testing::FixturePage;

constexpr std::size_t kHeaderBytes = 16;

// Answers the three SMART requests the way the disk driver does, from the fixture pages;
// records the output sizes it was given.
class RecordedDriver final : public DeviceControl {
 public:
  bool Control(std::uint32_t code, std::span<const std::uint8_t> input,
               std::span<std::uint8_t> output, std::uint32_t& returned) override {
    output_sizes.push_back(output.size());
    returned = 0;
    if (code == smart_ioctl::kGetVersion) {
      // GETVERSIONINPARAMS: version 1, revision 1, device map 1, capabilities 7.
      const std::uint8_t reply[] = {1, 1, 0, 1, capabilities, 0, 0, 0};
      std::copy(std::begin(reply), std::end(reply), output.begin());
      returned = 24;
      return true;
    }
    if (input.size() != 33) {
      return false;
    }
    inputs.emplace_back(input.begin(), input.end());
    if (code == smart_ioctl::kSendDriveCommand) {
      returned = 16;
      return true;
    }
    const bool identify = input[smart_block::kCommand] == 0xEC;
    const SectorBuffer page =
        FixturePage(identify ? "identify-sata-ssd.hex" : "smart-read-data-sata-ssd.hex");
    const std::uint32_t size = page.size();
    std::memcpy(output.data(), &size, sizeof size);  // cBufferSize, then the driver status
    std::copy(page.begin(), page.end(), output.begin() + kHeaderBytes);
    returned = kHeaderBytes + page.size();
    return true;
  }
  std::vector<std::size_t> output_sizes;
  std::vector<std::vector<std::uint8_t>> inputs;  // the SMART requests
  std::uint8_t capabilities = 7;
};

TEST(SmartCommandBlock, EachNamedCommandGivesTheDriversRequest) {
  // The 33 bytes the disk driver has always been sent for these commands: buffer size
  // (512 for a page, little-endian), features, sector count, LBA low, mid, high, device,
  // command, reserved, drive number, then zeros.
  struct Case {
    AtaCommand command;
    std::uint8_t drive_number;
    SmartCommandBlock expected;
  };
  const Case cases[] = {
      {SmartEnableOperations(), 2, {0, 0, 0, 0, 0xD8, 1, 1, 0x4F, 0xC2, 0xA0, 0xB0, 0, 2}},
      {IdentifyDevice(), 0, {0, 2, 0, 0, 0x00, 1, 1, 0x00, 0x00, 0xA0, 0xEC, 0, 0}},
      {SmartReadData(), 1, {0, 2, 0, 0, 0xD0, 1, 1, 0x4F, 0xC2, 0xA0, 0xB0, 0, 1}},
      // A: wraps to drive 254, as the drive scan numbers it.
      {SmartReadData(), 254, {0, 2, 0, 0, 0xD0, 1, 1, 0x4F, 0xC2, 0xA0, 0xB0, 0, 254}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildSmartCommandBlock(c.command, c.drive_number), c.expected)
        << static_cast<int>(c.command.name);
  }
  EXPECT_EQ(SmartReceiveOutputBytes(AtaCommandName::kIdentifyDevice), 528U);
  EXPECT_EQ(SmartReceiveOutputBytes(AtaCommandName::kSmartReadData), 531U);
}

TEST(Win32AtaDevice, TurnsTheDriversRepliesIntoPages) {
  auto driver = std::make_unique<RecordedDriver>();
  RecordedDriver& recorded = *driver;
  Win32AtaDevice device(std::move(driver), 3);
  EXPECT_TRUE(device.TakesSmartCommands());  // capabilities 7: bit 2 set
  EXPECT_TRUE(device.Execute(SmartEnableOperations()).has_value());

  PhysicalDriveInfo drive;
  ASSERT_TRUE(ReadIdentifyData(device, drive));
  ASSERT_TRUE(ReadSmartAttributes(device, drive));
  EXPECT_EQ(drive.SmartModel, u"EXAMPLE SSD 860 EVO 500GB               ");
  EXPECT_EQ(drive.SmartFirmware, u"RVT04B6Q");
  EXPECT_EQ(drive.ReallocatedSectors, 3U);
  // Identify with room for one sector after the header, SMART READ DATA with three more.
  EXPECT_EQ(recorded.output_sizes, (std::vector<std::size_t>{24, 33, 528, 531}));
  // Every request named the drive the device was opened for.
  ASSERT_EQ(recorded.inputs.size(), 3U);
  for (const std::vector<std::uint8_t>& input : recorded.inputs) {
    EXPECT_EQ(input.at(smart_block::kDriveNumber), 3);
  }
  // The registers come back through another request, which is not read here.
  EXPECT_FALSE(device.Execute(SmartReturnStatus()).has_value());
  EXPECT_EQ(recorded.output_sizes.size(), 4U);
}

TEST(Win32AtaDevice, TheCapabilityBitDecides) {
  for (const auto& [capabilities, takes] :
       {std::pair<std::uint8_t, bool>{4, true}, {3, false}, {0, false}}) {
    auto driver = std::make_unique<RecordedDriver>();
    driver->capabilities = capabilities;
    Win32AtaDevice device(std::move(driver), 0);
    EXPECT_EQ(device.TakesSmartCommands(), takes) << static_cast<int>(capabilities);
  }
}

class ShortReplies final : public DeviceControl {
 public:
  bool Control(std::uint32_t /*code*/, std::span<const std::uint8_t> /*input*/,
               std::span<std::uint8_t> /*output*/, std::uint32_t& returned) override {
    returned = 100;  // "succeeds" with less than a page
    return true;
  }
};

TEST(Win32AtaDevice, AReplyShorterThanAPageIsNoPage) {
  Win32AtaDevice device(std::make_unique<ShortReplies>(), 0);
  EXPECT_FALSE(device.Execute(IdentifyDevice()).has_value());
}

TEST(Win32PhysicalDrives, OnWineDrivesOpenButGiveNeitherSmartNorSectorZero) {
  Win32PhysicalDrives drives;
  const std::uint32_t mask = drives.LogicalDriveMask();
  ASSERT_NE(mask & (1U << 2U), 0U);  // C:
  EXPECT_TRUE(drives.IsFixedDrive(u"C:\\"));
  EXPECT_FALSE(drives.IsFixedDrive(u"Q:\\"));

  const std::unique_ptr<AtaDevice> device = drives.OpenAtaDevice(0);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->TakesSmartCommands());  // ERROR_NOT_SUPPORTED
  EXPECT_FALSE(device->Execute(IdentifyDevice()).has_value());
  EXPECT_FALSE(drives.OpenAtaDevice(7));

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
