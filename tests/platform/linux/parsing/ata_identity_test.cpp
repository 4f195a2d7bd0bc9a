/*
 * Builds the text of an ATA IDENTIFY block and checks that model, serial and firmware come back
 * out of it. IdentifyWords feeds both tests: one stores its text in a temporary sysfs tree and
 * enters through ReadAtaIdentity, which starts from a disk's device link. The other hands short,
 * non-hex or sparse text straight to ParseAtaIdentity.
 */
#include "platform/linux/parsing/ata_identity.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/linux/readers/ata_identity_files.h"
#include "support/temp_dir.h"

namespace orx::linux_impl {
namespace {

// libata's "id" attribute: 256 words in hex, eight to a line, strings high byte first.
std::string IdentifyWords(std::string model, std::string serial, std::string firmware) {
  std::array<std::uint16_t, 256> words{};
  const auto put = [&words](std::size_t first, std::size_t count, std::string text) {
    // Blanks fill the field to its fixed width, so the nine characters of "ORXSN0001" become
    // twenty. Longer text is cut.
    text.resize(count * 2, ' ');
    for (std::size_t i = 0; i < count; ++i) {
      // "OR" becomes 0x4F52 and is printed as "4f52". The casts keep bytes above 0x7F from being
      // sign-extended into the other half.
      words[first + i] =
          static_cast<std::uint16_t>((static_cast<unsigned char>(text[2 * i]) << 8U) |
                                     static_cast<unsigned char>(text[(2 * i) + 1]));
    }
  };
  put(10, 10, std::move(serial));
  put(23, 4, std::move(firmware));
  put(27, 20, std::move(model));
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    char word[8];
    std::snprintf(word, sizeof word, "%04x", words[i]);
    text += word;
    text += (i % 8 == 7) ? '\n' : ' ';
  }
  return text;
}

TEST(AtaIdentity, ReadsTheFullStringsBehindTheScsiDevice) {
  testing::TempDir dir;
  const auto port = dir.Path() / "sys/devices/pci0000:00/0000:00:1f.2/ata1";
  const auto scsi = port / "host0/target0:0:0/0:0:0:0";
  std::filesystem::create_directories(scsi);
  std::filesystem::create_directories(port / "link1/dev1.0/ata_device/dev1.0");
  dir.Write("sys/devices/pci0000:00/0000:00:1f.2/ata1/link1/dev1.0/ata_device/dev1.0/id",
            IdentifyWords("ORX E2E Disk Model 0123456789", "ORXSN0001", "E2EFW123"));
  // The SCSI model stops after 16 characters, so the full name expected below can only come from
  // the id file.
  dir.Write("sys/devices/pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/model",
            "ORX E2E Disk Mod\n");
  std::filesystem::create_directories(dir.Path() / "sys/block/sda");
  // The target is relative to sys/block/sda. The id file lies outside the linked folder, in
  // another branch under ata1.
  std::filesystem::create_directory_symlink(
      "../../devices/pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0",
      dir.Path() / "sys/block/sda/device");

  const std::optional<AtaIdentity> identity = ReadAtaIdentity(dir.Path() / "sys/block/sda/device");
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->model, "ORX E2E Disk Model 0123456789");
  EXPECT_EQ(identity->serial, "ORXSN0001");
  EXPECT_EQ(identity->firmware, "E2EFW123");
}

TEST(AtaIdentity, NothingForOtherDisksOrBrokenWords) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "sys/devices/virtio0/block/vda");
  EXPECT_FALSE(ReadAtaIdentity(dir.Path() / "sys/devices/virtio0/block/vda").has_value());
  EXPECT_FALSE(ReadAtaIdentity(dir.Path() / "absent").has_value());
  EXPECT_FALSE(ParseAtaIdentity("0040 3fff").has_value());                    // too short
  // 256 words of five characters have the right length, so only the digits can be at fault.
  EXPECT_FALSE(ParseAtaIdentity(std::string(256 * 5, 'z')).has_value());      // not hex
  EXPECT_FALSE(ParseAtaIdentity(IdentifyWords("", "SN", "FW")).has_value());  // no model
  EXPECT_EQ(ParseAtaIdentity(IdentifyWords("M", "  SN  ", "FW"))->serial, "SN");
}

}  // namespace
}  // namespace orx::linux_impl
