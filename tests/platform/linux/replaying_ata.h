// A SATA disk as far as ATA pass-through shows it, in place of the SG_IO ioctl: it
// answers IDENTIFY DEVICE and SMART READ DATA with fixture pages and takes SMART ENABLE
// OPERATIONS. The opener hands such disks out and keeps what was opened and sent.
#ifndef ORX_TESTS_PLATFORM_LINUX_REPLAYING_ATA_H
#define ORX_TESTS_PLATFORM_LINUX_REPLAYING_ATA_H

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/linux/parsing/ata_pass_through.h"
#include "support/fixture_page.h"

namespace orx::testing {

class ReplayingAtaDisk final : public AtaPassThroughChannel {
 public:
  // `sent`, when given, receives every command the disk is handed.
  explicit ReplayingAtaDisk(SectorBuffer smart_page, std::vector<AtaPassThroughCdb>* sent = nullptr)
      : smart_page_(smart_page), sent_(sent) {}

  bool Execute(const AtaPassThroughCdb& cdb, std::span<std::uint8_t> data_in) override {
    if (sent_ != nullptr) {
      sent_->push_back(cdb);
    }
    if (gone) {
      return false;
    }
    const std::uint8_t command = cdb[14];
    const std::uint8_t features = cdb[4];
    if (command == 0xEC && data_in.size() == 512) {
      const SectorBuffer page = FixturePage("identify-sata-ssd.hex");
      std::copy(page.begin(), page.end(), data_in.begin());
      return true;
    }
    if (command == 0xB0 && features == 0xD0 && data_in.size() == 512) {
      std::copy(smart_page_.begin(), smart_page_.end(), data_in.begin());
      return true;
    }
    return command == 0xB0 && features == 0xD8 && data_in.empty();
  }

  bool gone = false;  // the disk was pulled: every command fails

 private:
  SectorBuffer smart_page_;
  std::vector<AtaPassThroughCdb>* sent_;
};

class ReplayingAtaOpener final : public AtaPassThroughOpener {
 public:
  explicit ReplayingAtaOpener(SectorBuffer smart_page = FixturePage("smart-read-data-sata-ssd.hex"))
      : smart_page_(smart_page) {}

  std::unique_ptr<AtaPassThroughChannel> Open(const std::filesystem::path& device) override {
    opened.push_back(device);
    auto disk = std::make_unique<ReplayingAtaDisk>(smart_page_, &sent);
    last = disk.get();
    return disk;
  }

  std::vector<std::filesystem::path> opened;
  std::vector<AtaPassThroughCdb> sent;
  ReplayingAtaDisk* last = nullptr;

 private:
  SectorBuffer smart_page_;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_PLATFORM_LINUX_REPLAYING_ATA_H
