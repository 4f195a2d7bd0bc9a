// Disks, volumes and their encryption state, read from the fixture machines and from
// generated trees with awkward mount tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/linux/parsing/mount_info.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/local_volumes.h"
#include "platform/linux/readers/system_files.h"
#include "support/temp_dir.h"
#include "tests/platform/linux/fixture_machine.h"
#include "tests/platform/linux/replaying_nvme.h"

namespace orx::linux_impl {
namespace {

using testing::FixtureMachine;
using testing::Show;

// Keeps the order of the records, so comparing a column checks the values and the order of the
// list together. In the shown form strings carry quotes, numbers and booleans do not, and a
// missing value is "(null)".
std::vector<std::string> Column(const RecordList& records, std::u16string_view property) {
  std::vector<std::string> values;
  for (const PropertyRecord& record : records) {
    values.push_back(Show(record, property));
  }
  return values;
}

TEST(DiskDriveRecord, DesktopListsItsTwoInternalDisksOnly) {
  const auto disks = ReadDiskDrives(FixtureMachine("desktop"));
  // The USB stick (sdb) and the loop device of a snap are not fixed disks.
  ASSERT_EQ(disks.size(), 2U);
  const PropertyRecord& nvme = disks[0];
  EXPECT_EQ(Show(nvme, u"DeviceID"), "\"/dev/nvme0n1\"");
  EXPECT_EQ(Show(nvme, u"Index"), "0");
  EXPECT_EQ(Show(nvme, u"MediaType"), "\"Fixed hard disk media\"");
  EXPECT_EQ(Show(nvme, u"Model"), "\"EXAMPLE NVMe SSD 1TB\"");
  EXPECT_EQ(Show(nvme, u"InterfaceType"), "\"NVMe\"");
  EXPECT_EQ(Show(nvme, u"FirmwareRevision"), "\"2B2QEXM7\"");
  EXPECT_EQ(Show(nvme, u"SerialNumber"), "\"S4EWNX0R123456\"");
  EXPECT_EQ(Show(nvme, u"PNPDeviceID"), "\"pci-0000:01:00.0-nvme-1\"");
  EXPECT_EQ(Show(nvme, u"Status"), "\"OK\"");
  EXPECT_EQ(Show(nvme, u"Availability"), "3");
  EXPECT_EQ(Show(nvme, u"Partitions"), "2");
  // Size is the sector count below times 512: 1953525168 * 512 = 1000204886016. Both are 64-bit
  // figures and so are expected as quoted text, unlike Partitions or Index.
  EXPECT_EQ(Show(nvme, u"Size"), "\"1000204886016\"");
  EXPECT_EQ(Show(nvme, u"TotalSectors"), "\"1953525168\"");
  EXPECT_EQ(Show(nvme, u"Signature"), "0");  // GPT's protective MBR has no signature
  EXPECT_EQ(Show(nvme, u"CompressionMethod"), "(null)");

  const PropertyRecord& sata = disks[1];
  EXPECT_EQ(Show(sata, u"DeviceID"), "\"/dev/sda\"");
  // udev's encoded model keeps the blanks; the padding is cut.
  EXPECT_EQ(Show(sata, u"Model"), "\"EXAMPLE SSD 860 EVO 500GB\"");
  EXPECT_EQ(Show(sata, u"InterfaceType"), "\"IDE\"");
  EXPECT_EQ(Show(sata, u"FirmwareRevision"), "\"RVT04B6Q\"");
  EXPECT_EQ(Show(sata, u"Partitions"), "1");
  EXPECT_EQ(Show(sata, u"Size"), "\"500107862016\"");
  // The signature is a plain number, so the hexadecimal constant is turned into decimal text for
  // the comparison.
  EXPECT_EQ(Show(sata, u"Signature"), std::to_string(0x1A2B3C4D));
}

// A SATA disk that answers SMART RETURN STATUS with the given registers, or not at all.
class SmartStatusDisk final : public AtaPassThroughOpener {
 public:
  explicit SmartStatusDisk(std::optional<AtaLbaRegisters> answer) : answer_(answer) {}
  // The device path is ignored and each call makes a new channel, but all channels write to the
  // one list in this object. Commands therefore add up over several opens and over different
  // disks. A channel refers back to this object and must not outlive it.
  std::unique_ptr<AtaPassThroughChannel> Open(const std::filesystem::path& /*device*/) override {
    return std::make_unique<Channel>(*this);
  }
  std::vector<AtaPassThroughCdb> sent;

 private:
  class Channel final : public AtaPassThroughChannel {
   public:
    explicit Channel(SmartStatusDisk& owner) : owner_(owner) {}
    // Commands that read data are refused and not recorded, so the list holds only the commands
    // that ask for registers.
    bool Execute(const AtaPassThroughCdb& /*cdb*/, std::span<std::uint8_t> /*data_in*/) override {
      return false;
    }
    std::optional<AtaLbaRegisters> ExecuteReturningRegisters(
        const AtaPassThroughCdb& cdb) override {
      // Recorded before the answer is given, so a command counts even when the disk stays silent.
      owner_.sent.push_back(cdb);
      return owner_.answer_;
    }

   private:
    SmartStatusDisk& owner_;
  };
  std::optional<AtaLbaRegisters> answer_;
};

TEST(DiskDriveRecord, ADriveThatSaysItIsFailingIsPredFail) {
  struct Case {
    const char* what;
    std::optional<AtaLbaRegisters> sata_answer;
    const char* nvme_health;  // empty: the controller refuses
    const char* sata_status;
    const char* nvme_status;
  };
  // Only the exact pair 0xF4, 0x2C means that a threshold was exceeded. The last case answers with
  // zeros, which is neither that pair nor the healthy 0x4F, 0xC2, and the status must stay OK
  // instead of turning into a failure.
  const Case cases[] = {
      {"both healthy", AtaLbaRegisters{0x4F, 0xC2}, "health-healthy.hex", "\"OK\"", "\"OK\""},
      {"threshold exceeded, critical warning", AtaLbaRegisters{0xF4, 0x2C},
       "health-critical-warning.hex", "\"Pred Fail\"", "\"Pred Fail\""},
      // Too hot is no verdict on the drive; unanswered questions keep the kernel's word.
      {"hot, unanswered", std::nullopt, "health-hot.hex", "\"OK\"", "\"OK\""},
      {"refused, other registers", AtaLbaRegisters{0x00, 0x00}, "", "\"OK\"", "\"OK\""},
  };
  for (const Case& c : cases) {
    // A new disk for each case starts with an empty list, which makes the count below a count for
    // this case alone. The test keeps its own pointer so that it can look at the list after the
    // read.
    auto sata = std::make_shared<SmartStatusDisk>(c.sata_answer);
    LinuxMachine machine = FixtureMachine("desktop");
    machine.ata = sata;
    machine.nvme = std::make_shared<testing::ReplayingNvmeOpener>(c.nvme_health);
    const auto disks = ReadDiskDrives(machine);
    ASSERT_EQ(disks.size(), 2U);
    EXPECT_EQ(Show(disks[0], u"Status"), c.nvme_status) << c.what;
    EXPECT_EQ(Show(disks[1], u"Status"), c.sata_status) << c.what;
    // Two disks are listed but one command is expected: the NVMe disk must not be asked through
    // the ATA channel, and the SATA disk must not be asked twice.
    ASSERT_EQ(sata->sent.size(), 1U) << c.what;
    EXPECT_EQ(sata->sent[0], BuildAtaPassThrough(SmartReturnStatus()));
  }
}

TEST(DiskDriveRecord, OtherMachinesWithoutUdev) {
  struct Case {
    const char* machine;
    std::string device, model, interface, pnp, signature, size;
  };
  // A signature that cannot be read is "(null)", while the desktop's NVMe disk has a readable one
  // that is 0. The two must not be mixed up. Without udev the PNPDeviceID is the device's folder
  // below sys/devices instead of udev's own path name.
  const Case cases[] = {
      // sysfs's model, without its padding; no readable device node, so no signature.
      {"laptop", "\"/dev/nvme0n1\"", "\"EXAMPLE PM9A1 512GB\"", "\"NVMe\"",
       "\"pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0\"", "(null)", "\"512110190592\""},
      // The optical drive and zram are passed over.
      {"vm", "\"/dev/vda\"", "(null)", "\"VirtIO\"", "\"pci0000:00/0000:00:04.0/virtio1\"",
       std::to_string(0x0B0CD0E5), "\"21474836480\""},
      // The eMMC's boot areas are not disks of their own; the card names its product.
      {"arm-board", "\"/dev/mmcblk0\"", "\"EXA32G\"", "\"MMC\"",
       "\"platform/fe310000.mmc/mmc_host/mmc0/mmc0:0001\"", std::to_string(0x3E1F2A7B),
       "\"31268536320\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    const auto disks = ReadDiskDrives(FixtureMachine(c.machine));
    ASSERT_EQ(disks.size(), 1U);
    EXPECT_EQ(Show(disks[0], u"DeviceID"), c.device);
    EXPECT_EQ(Show(disks[0], u"Model"), c.model);
    EXPECT_EQ(Show(disks[0], u"InterfaceType"), c.interface);
    EXPECT_EQ(Show(disks[0], u"PNPDeviceID"), c.pnp);
    EXPECT_EQ(Show(disks[0], u"Signature"), c.signature);
    EXPECT_EQ(Show(disks[0], u"Size"), c.size);
    EXPECT_EQ(Show(disks[0], u"Status"), "\"OK\"");
  }
}

TEST(LogicalDiskRecord, DesktopVolumesOnePerDevice) {
  // The figures are total size, then free space, keyed by mount point. Only two of the four
  // volumes get them, so the other two test what happens when measuring gives nothing.
  const auto volumes = ReadLogicalDisks(FixtureMachine(
      "desktop", {{"/", {500000000000, 123456789012}}, {"/mnt/data disk", {4000, 1000}}}));
  // The bind mount of the root file system (/srv) is the same volume; the snap's
  // squashfs sits on a loop device and is not a volume.
  EXPECT_EQ(Column(volumes, u"Caption"),
            (std::vector<std::string>{"\"/\"", "\"/boot/efi\"", "\"/mnt/data disk\"",
                                      "\"/media/user/USB STICK\""}));
  // 3 is a local disk and 2 a removable one, as in the Windows property of that name.
  EXPECT_EQ(Column(volumes, u"DriveType"), (std::vector<std::string>{"3", "3", "3", "2"}));
  EXPECT_EQ(Column(volumes, u"FileSystem"),
            (std::vector<std::string>{"\"ext4\"", "\"FAT32\"", "\"NTFS\"", "\"FAT32\""}));
  // The serial is the file system's own identifier in its own form: a full UUID for ext4, two
  // groups of four digits for FAT, sixteen digits for NTFS. The stick shows that a volume without
  // one is still listed.
  EXPECT_EQ(Column(volumes, u"VolumeSerialNumber"),
            (std::vector<std::string>{"\"3f9e2a1c-5b7d-4e8f-9a0b-1c2d3e4f5a6b\"", "\"A1B2-C3D4\"",
                                      "\"0A1B2C3D4E5F6071\"", "(null)"}));
  // 64-bit figures travel as text; an unmeasurable volume has none.
  EXPECT_EQ(Column(volumes, u"Size"),
            (std::vector<std::string>{"\"500000000000\"", "(null)", "\"4000\"", "(null)"}));
  EXPECT_EQ(Column(volumes, u"FreeSpace"),
            (std::vector<std::string>{"\"123456789012\"", "(null)", "\"1000\"", "(null)"}));
  EXPECT_EQ(Show(volumes[2], u"VolumeName"), "\"Data Disk\"");
  EXPECT_EQ(Show(volumes[0], u"VolumeDirty"), "false");
  EXPECT_EQ(Show(volumes[0], u"Status"), "(null)");
}

TEST(LogicalDiskRecord, OtherMachines) {
  struct Case {
    const char* machine;
    std::vector<std::string> captions, types, file_systems;
  };
  const Case cases[] = {
      // Two btrfs subvolumes of one LUKS device are one volume; NFS and tmpfs are not local.
      {"laptop",
       {"\"/\"", "\"/boot\"", "\"/boot/efi\""},
       {"3", "3", "3"},
       {"\"btrfs\"", "\"ext4\"", "\"FAT32\""}},
      // /dev/root found through its device number; a CD is removable media.
      {"vm", {"\"/\"", "\"/media/cdrom\""}, {"3", "2"}, {"\"ext4\"", "\"iso9660\""}},
      {"arm-board", {"\"/\"", "\"/boot\""}, {"3", "3"}, {"\"ext4\"", "\"FAT32\""}},
  };
  // The three lists run in parallel: the same position in each belongs to the same volume.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    const auto volumes = ReadLogicalDisks(FixtureMachine(c.machine));
    EXPECT_EQ(Column(volumes, u"Caption"), c.captions);
    EXPECT_EQ(Column(volumes, u"DriveType"), c.types);
    EXPECT_EQ(Column(volumes, u"FileSystem"), c.file_systems);
  }
}

TEST(EncryptableVolumeRecord, DmCryptFoundThroughTheDeviceStack) {
  // The laptop's root is LUKS on LVM on a partition: / -> dm-1 (CRYPT-) -> dm-0 (LVM) -> p3.
  const auto laptop = ReadEncryptableVolumes(FixtureMachine("laptop"));
  EXPECT_EQ(Column(laptop, u"DriveLetter"),
            (std::vector<std::string>{"\"/\"", "\"/boot\"", "\"/boot/efi\""}));
  // Only the root passes through a CRYPT- mapping on its way down to the disk. The other two sit
  // on plain partitions; they stay in the list with status 0 and are not left out.
  EXPECT_EQ(Column(laptop, u"ProtectionStatus"), (std::vector<std::string>{"1", "0", "0"}));
  EXPECT_EQ(Column(laptop, u"IsVolumeInitializedForProtection"),
            (std::vector<std::string>{"true", "false", "false"}));
  // The volume goes by its mapper name, not by the kernel's name dm-1.
  EXPECT_EQ(Show(laptop[0], u"DeviceID"), "\"/dev/mapper/luks-root\"");

  const auto desktop = ReadEncryptableVolumes(FixtureMachine("desktop"));
  EXPECT_EQ(Column(desktop, u"ProtectionStatus"), (std::vector<std::string>{"0", "0", "0", "0"}));
}

TEST(MountInfo, EscapesAndMalformedLines) {
  // Seven lines go in and four come out: the one without a separator, the one without a source and
  // the empty one are dropped, and the rest still count. Between the options and the "-" stand
  // one, two or no optional fields, so what follows the separator has no fixed column. Escapes are
  // three octal digits: \040 is 32, a blank, and \134 is 92, a backslash.
  const auto entries = ParseMountInfo(
      "36 35 98:0 /mnt1 /mnt/a\\040b\\011c rw,noatime master:1 - ext3 /dev/root rw\n"
      "37 35 98:1 / /back\\134slash rw shared:2 shared:3 - xfs /dev/sdc1 rw\n"
      "38 35 98:2 / /new\\012line rw - ext4 /dev/sdc2 rw\n"
      "39 35 98:3 / /short\\04 rw - ext4 /dev/sdc3 rw\n"
      "40 35 98:4 / /no-separator rw ext4 /dev/sdc4 rw\n"
      "41 35 98:5 / /no-source rw - ext4\n"
      "\n");
  ASSERT_EQ(entries.size(), 4U);
  EXPECT_EQ(entries[0].mount_point, "/mnt/a b\tc");
  EXPECT_EQ(entries[0].root, "/mnt1");
  EXPECT_EQ(entries[0].device_number, "98:0");
  EXPECT_EQ(entries[0].source, "/dev/root");
  EXPECT_EQ(entries[1].mount_point, "/back\\slash");
  EXPECT_EQ(entries[1].file_system, "xfs");
  EXPECT_EQ(entries[2].mount_point, "/new\nline");
  EXPECT_EQ(entries[3].mount_point, "/short\\04");  // an incomplete escape stays as written
}

// A machine written at test time: one disk with one partition, and a mount table.
class GeneratedMachine {
 public:
  // Lays out sysfs as the kernel does: one real folder for the disk with the partition nested in
  // it, and links to them from the block, class and device number folders. There is no dev folder
  // in this tree. The mount table is left to each test and has to be written before the volumes
  // are read.
  GeneratedMachine() {
    const auto& root = dir_.Path();
    const std::filesystem::path disk = root / "sys/devices/pci0000:00/0000:00:17.0/ata1/block/sda";
    std::filesystem::create_directories(disk / "sda1");
    std::filesystem::create_directories(root / "sys/block");
    std::filesystem::create_directories(root / "sys/class/block");
    std::filesystem::create_directories(root / "sys/dev/block");
    std::filesystem::create_directories(root / "proc/self");
    // sysfs counts in sectors of 512 bytes, so this disk has 512000 bytes.
    Write(disk / "size", "1000\n");
    Write(disk / "dev", "8:0\n");
    // The kernel puts this file only into the folders of partitions, which sets sda1 apart from a
    // whole disk.
    Write(disk / "sda1/partition", "1\n");
    Write(disk / "sda1/dev", "8:1\n");
    // Link targets are relative to the folder that holds the link: one step up from sys/block
    // reaches sys, while sys/class/block and sys/dev/block need two.
    std::filesystem::create_directory_symlink("../devices/pci0000:00/0000:00:17.0/ata1/block/sda",
                                              root / "sys/block/sda");
    std::filesystem::create_directory_symlink(
        "../../devices/pci0000:00/0000:00:17.0/ata1/block/sda", root / "sys/class/block/sda");
    std::filesystem::create_directory_symlink(
        "../../devices/pci0000:00/0000:00:17.0/ata1/block/sda/sda1", root / "sys/class/block/sda1");
    // Leads from the device number 8:1 in a mount table line to the partition's folder.
    std::filesystem::create_directory_symlink(
        "../../devices/pci0000:00/0000:00:17.0/ata1/block/sda/sda1", root / "sys/dev/block/8:1");
  }
  // The folder must exist already, as ofstream creates none. An existing file is replaced, and the
  // temporary stream closes at the end of the statement, so a reader that follows finds the whole
  // text.
  void Write(const std::filesystem::path& file, std::string_view text) const {
    std::ofstream(file) << text;
  }
  void MountTable(std::string_view text) const { Write(dir_.Path() / "proc/self/mountinfo", text); }
  // No services are attached, only the root folder, so readers have to work from the files alone.
  [[nodiscard]] LinuxMachine Machine() const { return {dir_.Path(), nullptr, nullptr, nullptr}; }
  [[nodiscard]] const std::filesystem::path& Root() const { return dir_.Path(); }

 private:
  testing::TempDir dir_;
};

TEST(LogicalDiskRecord, AHundredMountsOfOneDeviceAmongManyOthers) {
  GeneratedMachine machine;
  std::string table = "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
  for (int i = 0; i < 100; ++i) {
    const std::string n = std::to_string(i);
    // Each round adds two lines. For i = 7 the first mounts /data7 of device 8:1 at
    // "/srv/deep/bind 7"; the second is a tmpfs with number 0:7, which has no block device behind
    // it. An escape takes exactly three digits, so the number that follows \040 stays part of the
    // name.
    for (const std::string_view piece :
         {std::string_view(n), std::string_view(" 20 8:1 /data"), std::string_view(n),
          std::string_view(" /srv/deep/bind\\040"), std::string_view(n),
          std::string_view(" rw - ext4 /dev/sda1 rw\n"), std::string_view(n),
          std::string_view(" 20 0:"), std::string_view(n), std::string_view(" / /run/user/"),
          std::string_view(n), std::string_view(" rw - tmpfs tmpfs rw\n")}) {
      table += piece;
    }
  }
  machine.MountTable(table);
  const auto volumes = ReadLogicalDisks(machine.Machine());
  // 201 lines go in: the root, its hundred bind mounts and a hundred tmpfs mounts. One volume
  // comes out.
  ASSERT_EQ(volumes.size(), 1U);
  EXPECT_EQ(Show(volumes[0], u"Caption"), "\"/\"");
  EXPECT_EQ(Show(volumes[0], u"Size"), "(null)");  // no meter: sizes unknown
}

TEST(LogicalDiskRecord, ShallowestMountPointNamesTheVolume) {
  GeneratedMachine machine;
  // The deeper mount point comes first in the table, so taking the first line would give the wrong
  // name. Once decoded, both paths are ten characters long, so their length cannot tell them apart
  // either; "/srv/a b/c" has three levels and "/data disk" has one.
  machine.MountTable(
      "20 1 8:1 /x /srv/a\\040b/c rw - ext4 /dev/sda1 rw\n"
      "21 1 8:1 / /data\\040disk rw - ext4 /dev/sda1 rw\n");
  const auto volumes = ReadLogicalDisks(machine.Machine());
  ASSERT_EQ(volumes.size(), 1U);
  EXPECT_EQ(Show(volumes[0], u"Caption"), "\"/data disk\"");
}

TEST(DiskDriveRecord, ADeviceThatDisappearsIsPassedOver) {
  GeneratedMachine machine;
  // sdb's folder went away between the listing and the read: a dangling link.
  std::filesystem::create_directory_symlink("../devices/pci0000:00/0000:00:17.0/ata2/block/sdb",
                                            machine.Root() / "sys/block/sdb");
  // Nothing under sys/dev/block or sys/class/block leads to 8:17 or sdb1, so this mount has no
  // device to belong to. The disk sda is still there but is not mounted, which is why both volume
  // lists below are empty.
  machine.MountTable("20 1 8:17 / / rw - ext4 /dev/sdb1 rw\n");
  const auto disks = ReadDiskDrives(machine.Machine());
  ASSERT_EQ(disks.size(), 1U);
  EXPECT_EQ(Show(disks[0], u"DeviceID"), "\"/dev/sda\"");
  EXPECT_TRUE(ReadLogicalDisks(machine.Machine()).empty());
  EXPECT_TRUE(ReadEncryptableVolumes(machine.Machine()).empty());
}

TEST(DiskDriveRecord, LoopingDeviceStackEndsTheWalk) {
  GeneratedMachine machine;
  const auto& root = machine.Root();
  // The two mappings name each other as the layer below, so a walk that did not notice the repeat
  // would go dm-0, dm-1, dm-0 and so on without end.
  for (const char* name : {"dm-0", "dm-1"}) {
    std::filesystem::create_directories(root / "sys/devices/virtual/block" / name / "slaves");
    std::filesystem::create_directory_symlink(std::string("../../devices/virtual/block/") + name,
                                              root / "sys/class/block" / name);
  }
  // Two steps up from the slaves folder is the folder that holds both mappings.
  std::filesystem::create_directory_symlink("../../dm-1",
                                            root / "sys/devices/virtual/block/dm-0/slaves/dm-1");
  std::filesystem::create_directory_symlink("../../dm-0",
                                            root / "sys/devices/virtual/block/dm-1/slaves/dm-0");
  std::filesystem::create_directory_symlink("../../devices/virtual/block/dm-0",
                                            root / "sys/dev/block/253:0");
  machine.MountTable("20 1 253:0 / / rw - ext4 /dev/dm-0 rw\n");
  const BlockDevices devices(root);
  // Neither mapping has an identifier that starts with CRYPT-, and no disk is ever reached, so the
  // walk ends with "no" and an empty list. A volume without a disk below it is then not listed as
  // local.
  EXPECT_FALSE(devices.IsOnCryptMapping("dm-0"));
  EXPECT_TRUE(devices.UnderlyingDisks("dm-0").empty());
  EXPECT_TRUE(ReadLogicalDisks(machine.Machine()).empty());
}

TEST(BlockDevices, NaturalNameOrderAndPartitionParents) {
  std::vector<std::string> names = {"sdb", "nvme10n1", "sda", "nvme2n1", "vda", "mmcblk0"};
  // Runs of digits compare as numbers, so 2 comes before 10. A plain string comparison would put
  // nvme10n1 first, because '1' sorts before '2'.
  std::sort(names.begin(), names.end(), DeviceNameLess);
  EXPECT_EQ(names,
            (std::vector<std::string>{"mmcblk0", "nvme2n1", "nvme10n1", "sda", "sdb", "vda"}));
  const BlockDevices desktop(testing::FixtureFolder("desktop"));
  EXPECT_EQ(desktop.FixedDisks(), (std::vector<std::string>{"nvme0n1", "sda"}));
  // Cutting the trailing digits is not enough here: it would leave "nvme0n1p". Disks whose name
  // ends in a digit have a "p" before the partition number.
  EXPECT_EQ(desktop.ParentDisk("nvme0n1p2"), "nvme0n1");
  EXPECT_EQ(desktop.NameOfDevicePath("/dev/sda1"), "sda1");
  EXPECT_EQ(desktop.NameOfDevicePath("/dev/mapper/none"), std::nullopt);
  // The source of a network mount is no path below /dev, so it has no device name.
  EXPECT_EQ(desktop.NameOfDevicePath("nas:/export"), std::nullopt);
  // Removable and other disks are told apart, though neither is among the fixed ones: a stick
  // still gives volumes, a loop device does not.
  EXPECT_EQ(desktop.KindOfDisk("sdb"), DiskKind::kRemovable);
  EXPECT_EQ(desktop.KindOfDisk("loop0"), DiskKind::kOther);
  const BlockDevices laptop(testing::FixtureFolder("laptop"));
  EXPECT_EQ(laptop.NameOfDevicePath("/dev/mapper/luks-root"), "dm-1");
  // The walk goes from dm-1 over dm-0 to the third partition and then up to its parent, so the
  // answer is the whole disk and not the partition.
  EXPECT_EQ(laptop.UnderlyingDisks("dm-1"), (std::vector<std::string>{"nvme0n1"}));
}

}  // namespace
}  // namespace orx::linux_impl
