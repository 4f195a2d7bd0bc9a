// Drive letters, sector 0 and SMART over ATA pass-through. The ioctl itself needs a
// disk; here a channel replays hand-built IDENTIFY and SMART pages (tests/fixtures/README.md).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/linux/linux_machine.h"
#include "platform/linux/readers/nvme_controller.h"
#include "platform/linux/services/linux_physical_drives.h"
#include "support/fixture_page.h"
#include "support/temp_dir.h"
#include "tests/platform/linux/fixture_machine.h"
#include "tests/platform/linux/replaying_ata.h"
#include "tests/platform/linux/replaying_nvme.h"

namespace orx {
namespace {

using testing::FixtureFolder;

using testing::FixturePage;

TEST(AtaPassThrough, CommandBytesCarryTheNamedCommands) {
  // The bytes the pass-through has always sent for these commands: non-data for SMART
  // ENABLE OPERATIONS, PIO data-in (T_DIR, BYTE_BLOCK, T_LENGTH in the count) for the
  // pages, non-data with CK_COND for SMART RETURN STATUS.
  struct Case {
    AtaCommand command;
    AtaPassThroughCdb expected;
  };
  const Case cases[] = {
      {SmartEnableOperations(),
       {0x85, 0x06, 0x00, 0, 0xD8, 0, 0x01, 0, 0x01, 0, 0x4F, 0, 0xC2, 0xA0, 0xB0, 0}},
      {IdentifyDevice(),
       {0x85, 0x08, 0x0E, 0, 0x00, 0, 0x01, 0, 0x01, 0, 0x00, 0, 0x00, 0xA0, 0xEC, 0}},
      {SmartReadData(),
       {0x85, 0x08, 0x0E, 0, 0xD0, 0, 0x01, 0, 0x01, 0, 0x4F, 0, 0xC2, 0xA0, 0xB0, 0}},
      {SmartReturnStatus(),
       {0x85, 0x06, 0x20, 0, 0xDA, 0, 0x00, 0, 0x00, 0, 0x4F, 0, 0xC2, 0xA0, 0xB0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildAtaPassThrough(c.command), c.expected) << static_cast<int>(c.command.name);
  }
}

TEST(AtaPassThrough, JudgingTheAnswer) {
  // Descriptor sense with the ATA status return descriptor (code 9) at byte 8.
  const auto descriptor_sense = [](std::uint8_t key, std::uint8_t asc, std::uint8_t ascq,
                                   std::uint8_t ata_status) {
    std::vector<std::uint8_t> sense = {0x72, key, asc, ascq, 0, 0, 0, 14, 0x09, 0x0C, 0,
                                       0,    0,   0,   0,    0, 0, 0, 0,  0,    0,    ata_status};
    return sense;
  };
  const auto passed = descriptor_sense(0x01, 0x00, 0x1D, 0x50);
  const auto ata_error = descriptor_sense(0x01, 0x00, 0x1D, 0x51);
  const auto aborted = descriptor_sense(0x0B, 0x00, 0x00, 0x51);
  const std::vector<std::uint8_t> fixed_illegal = {0x70, 0, 0x05, 0, 0, 0,    0,
                                                   10,   0, 0,    0, 0, 0x20, 0x00};
  const std::vector<std::uint8_t> truncated = {0x72, 0x01};
  struct Case {
    const char* what;
    PassThroughOutcome outcome;
    bool succeeded;
  };
  const Case cases[] = {
      {"good status", {0, 0, 0, {}}, true},
      {"good status, driver notes sense", {0, 0, 0x08, {}}, true},
      {"transport error", {0, 0x07, 0, {}}, false},
      {"driver error", {0, 0, 0x06, {}}, false},
      {"information available, ATA status fine", {0x02, 0, 0x08, passed}, true},
      {"information available, ATA error bit", {0x02, 0, 0x08, ata_error}, false},
      {"aborted command", {0x02, 0, 0x08, aborted}, false},
      {"no ATA translation (invalid command)", {0x02, 0, 0x08, fixed_illegal}, false},
      {"check condition with cut-off sense", {0x02, 0, 0x08, truncated}, false},
      {"busy", {0x08, 0, 0, {}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PassThroughSucceeded(c.outcome), c.succeeded) << c.what;
  }
}

TEST(AtaPassThrough, ReturnedRegistersComeFromTheSense) {
  // Descriptor sense: the ATA status return descriptor holds LBA mid at byte 9 and LBA
  // high at byte 11; fixed sense holds them in the command-specific bytes 10 and 11.
  const std::vector<std::uint8_t> descriptor = {
      0x72, 0x01, 0x00, 0x1D, 0, 0, 0, 14, 0x09, 0x0C, 0, 0, 0, 0, 0, 0, 0, 0xF4, 0, 0x2C, 0, 0x50};
  const std::vector<std::uint8_t> fixed = {0x70, 0, 0x01, 0, 0x50, 0, 0, 0, 10,
                                           0,    0, 0,    0, 0,    0, 0, 0, 0};
  std::vector<std::uint8_t> fixed_healthy = fixed;
  fixed_healthy[12] = 0x00;
  fixed_healthy[13] = 0x1D;
  fixed_healthy[10] = 0x4F;
  fixed_healthy[11] = 0xC2;
  std::vector<std::uint8_t> no_descriptor(descriptor.begin(), descriptor.begin() + 8);
  no_descriptor[7] = 0;
  std::vector<std::uint8_t> aborted = descriptor;
  aborted[1] = 0x0B;
  aborted[3] = 0x00;

  EXPECT_EQ(ReturnedLbaRegisters(descriptor), (AtaLbaRegisters{0xF4, 0x2C}));
  EXPECT_EQ(ReturnedLbaRegisters(fixed_healthy), (AtaLbaRegisters{0x4F, 0xC2}));
  EXPECT_EQ(ReturnedLbaRegisters(fixed), std::nullopt);  // not "information available"
  EXPECT_EQ(ReturnedLbaRegisters(no_descriptor), std::nullopt);
  EXPECT_EQ(ReturnedLbaRegisters(aborted), std::nullopt);
  EXPECT_EQ(ReturnedLbaRegisters({}), std::nullopt);
}

LinuxMachine DesktopWith(const std::shared_ptr<AtaPassThroughOpener>& opener) {
  return {FixtureFolder("desktop"), nullptr, opener, nullptr};
}

TEST(LinuxPhysicalDrives, FixedDisksStandForDriveLetters) {
  LinuxPhysicalDrives desktop(DesktopWith(nullptr));
  EXPECT_EQ(desktop.LogicalDriveMask(), (1U << 2U) | (1U << 3U));  // C: NVMe, D: SATA
  EXPECT_TRUE(desktop.IsFixedDrive(u"C:\\"));
  EXPECT_TRUE(desktop.IsFixedDrive(u"d:\\"));
  EXPECT_FALSE(desktop.IsFixedDrive(u"E:\\"));
  EXPECT_FALSE(desktop.IsFixedDrive(u"A:\\"));
  EXPECT_FALSE(desktop.IsFixedDrive(u""));
  EXPECT_FALSE(desktop.IsFixedDrive(u"/"));

  LinuxPhysicalDrives nothing({FixtureFolder("no-such-machine"), nullptr, nullptr, nullptr});
  EXPECT_EQ(nothing.LogicalDriveMask(), 0U);
}

TEST(LinuxPhysicalDrives, SataDiskAnswersSmartThroughPassThrough) {
  auto opener = std::make_shared<testing::ReplayingAtaOpener>();
  LinuxPhysicalDrives drives(DesktopWith(opener));
  auto sata = drives.OpenAtaDevice(1);
  ASSERT_NE(sata, nullptr);
  ASSERT_EQ(opener->opened.size(), 1U);
  EXPECT_EQ(opener->opened[0], FixtureFolder("desktop") / "dev/sda");

  EXPECT_TRUE(sata->TakesSmartCommands());
  EXPECT_TRUE(sata->Execute(SmartEnableOperations()).has_value());
  const auto identify = sata->Execute(IdentifyDevice());
  ASSERT_TRUE(identify.has_value());
  EXPECT_EQ(identify->sector, FixturePage("identify-sata-ssd.hex"));
  const auto smart = sata->Execute(SmartReadData());
  ASSERT_TRUE(smart.has_value());
  EXPECT_EQ(smart->sector, FixturePage("smart-read-data-sata-ssd.hex"));
  // The capability probe was IDENTIFY DEVICE; the enable command went out as non-data,
  // the reads as PIO data-in.
  ASSERT_EQ(opener->sent.size(), 4U);
  EXPECT_EQ(opener->sent[0], BuildAtaPassThrough(IdentifyDevice()));
  EXPECT_EQ(opener->sent[1], BuildAtaPassThrough(SmartEnableOperations()));
  EXPECT_EQ(opener->sent[3], BuildAtaPassThrough(SmartReadData()));

  // The disk goes away mid-scan: every later command fails, nothing else happens.
  opener->last->gone = true;
  EXPECT_FALSE(sata->Execute(SmartReadData()).has_value());
  EXPECT_FALSE(sata->Execute(SmartEnableOperations()).has_value());
  EXPECT_FALSE(sata->TakesSmartCommands());
}

TEST(LinuxPhysicalDrives, DisksWithoutAtaAreSkippedCleanly) {
  auto opener = std::make_shared<testing::ReplayingAtaOpener>();
  LinuxPhysicalDrives drives(DesktopWith(opener));
  // The NVMe disk opens but takes no ATA command; nothing reaches the pass-through.
  auto nvme = drives.OpenAtaDevice(0);
  ASSERT_NE(nvme, nullptr);
  EXPECT_FALSE(nvme->TakesSmartCommands());
  EXPECT_FALSE(nvme->Execute(SmartEnableOperations()).has_value());
  EXPECT_FALSE(nvme->Execute(IdentifyDevice()).has_value());
  EXPECT_FALSE(nvme->Execute(SmartReturnStatus()).has_value());
  EXPECT_TRUE(opener->sent.empty());
  // Drive numbers without a disk.
  EXPECT_EQ(drives.OpenAtaDevice(2), nullptr);
  EXPECT_EQ(drives.OpenAtaDevice(-1), nullptr);
  EXPECT_EQ(drives.OpenAtaDevice(254), nullptr);
  // A disk whose node cannot be opened (the laptop's scan without root).
  LinuxPhysicalDrives laptop({FixtureFolder("laptop"), nullptr, opener, nullptr});
  EXPECT_EQ(laptop.OpenAtaDevice(0), nullptr);
}

TEST(LinuxPhysicalDrives, NvmeDriveGivesItsPagesThroughItsController) {
  auto opener = std::make_shared<testing::ReplayingNvmeOpener>("health-healthy.hex");
  LinuxPhysicalDrives laptop({FixtureFolder("laptop"), nullptr, nullptr, opener});
  auto drive = laptop.OpenNvmeDevice(0);
  ASSERT_NE(drive, nullptr);
  // The namespace nvme0n1 sits in the folder of controller nvme0.
  ASSERT_EQ(opener->opened.size(), 1U);
  EXPECT_EQ(opener->opened[0], FixtureFolder("laptop") / "dev/nvme0");
  EXPECT_EQ(drive->Execute(NvmeGetHealthLog{}), testing::NvmeHealthPage("health-healthy.hex"));
  EXPECT_EQ(drive->Execute(NvmeIdentifyController{}), testing::NvmeIdentifyPage());
  // Get Log Page for all namespaces, log 02h, 128 dwords; Identify with CNS 01h.
  ASSERT_EQ(opener->sent.size(), 2U);
  EXPECT_EQ(opener->sent[0].first, (NvmeAdminRequest{0x02, 0xFFFFFFFF, 0x007F0002}));
  EXPECT_EQ(opener->sent[0].second, 512U);
  EXPECT_EQ(opener->sent[1].first, (NvmeAdminRequest{0x06, 0, 0x01}));
  EXPECT_EQ(opener->sent[1].second, 4096U);

  // The SATA disk, drive numbers without a disk and a machine without the ioctl.
  LinuxPhysicalDrives desktop({FixtureFolder("desktop"), nullptr, nullptr, opener});
  EXPECT_NE(desktop.OpenNvmeDevice(0), nullptr);
  EXPECT_EQ(desktop.OpenNvmeDevice(1), nullptr);
  EXPECT_EQ(desktop.OpenNvmeDevice(2), nullptr);
  EXPECT_EQ(desktop.OpenNvmeDevice(-1), nullptr);
  LinuxPhysicalDrives without({FixtureFolder("laptop"), nullptr, nullptr, nullptr});
  EXPECT_EQ(without.OpenNvmeDevice(0), nullptr);
}

TEST(LinuxPhysicalDrives, MultipathNamespaceUsesItsSubsystemsFirstController) {
  testing::TempDir dir;
  const std::filesystem::path subsystem =
      dir.Path() / "sys/devices/virtual/nvme-subsystem/nvme-subsys0";
  std::filesystem::create_directories(subsystem / "nvme0n1");
  std::filesystem::create_directories(subsystem / "nvme10");
  std::filesystem::create_directories(subsystem / "nvme2");
  std::filesystem::create_directories(dir.Path() / "sys/block");
  std::filesystem::create_directory_symlink(
      "../devices/virtual/nvme-subsystem/nvme-subsys0/nvme0n1", dir.Path() / "sys/block/nvme0n1");
  const linux_impl::BlockDevices devices(dir.Path());
  EXPECT_EQ(linux_impl::NvmeControllerOf(devices, "nvme0n1"), "nvme2");
  EXPECT_EQ(linux_impl::NvmeControllerOf(devices, "nvme1n1"), std::nullopt);  // no such disk
  EXPECT_EQ(linux_impl::NvmeControllerOf(linux_impl::BlockDevices(FixtureFolder("desktop")), "sda"),
            std::nullopt);
}

TEST(LinuxPhysicalDrives, SectorZero) {
  LinuxPhysicalDrives desktop(DesktopWith(nullptr));
  SectorBuffer sector{};
  // Microsoft's boot code begins its second instruction at byte 2 with 8E D0.
  EXPECT_EQ(desktop.ReadSectorZero(u"/dev/sda", sector), SectorReadStatus::kRead);
  EXPECT_EQ(sector[2], 0x8E);
  EXPECT_EQ(sector[3], 0xD0);
  EXPECT_EQ(sector[510], 0x55);
  EXPECT_EQ(sector[511], 0xAA);

  LinuxPhysicalDrives vm({FixtureFolder("vm"), nullptr, nullptr, nullptr});
  EXPECT_EQ(vm.ReadSectorZero(u"/dev/vda", sector), SectorReadStatus::kRead);
  EXPECT_EQ(sector[0], 0xEB);  // another loader's jump
  EXPECT_NE(sector[2], 0x8E);
  EXPECT_EQ(sector[511], 0xAA);

  // Failures leave the destination as it was.
  const SectorBuffer before = sector;
  EXPECT_EQ(vm.ReadSectorZero(u"/dev/sdz", sector), SectorReadStatus::kOpenFailed);
  EXPECT_EQ(vm.ReadSectorZero(u"", sector), SectorReadStatus::kOpenFailed);
  EXPECT_EQ(sector, before);
}

TEST(LinuxPhysicalDrives, SectorZeroOfShortFilesAndPipes) {
  testing::TempDir dir;
  dir.Write("short", std::string(100, 'x'));
  ASSERT_EQ(mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
  LinuxPhysicalDrives drives({dir.Path(), nullptr, nullptr, nullptr});
  SectorBuffer sector{};
  sector.fill(0x11);
  const SectorBuffer before = sector;
  // A device shorter than a sector: no sector 0, nothing copied.
  EXPECT_EQ(drives.ReadSectorZero(u"/short", sector), SectorReadStatus::kIncomplete);
  EXPECT_EQ(sector, before);
  // A FIFO cannot be positioned, and opening it must not wait for a writer.
  EXPECT_EQ(drives.ReadSectorZero(u"/pipe", sector), SectorReadStatus::kSeekFailed);
  EXPECT_EQ(sector, before);
}

}  // namespace
}  // namespace orx
