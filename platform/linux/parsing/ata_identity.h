// The identity an ATA disk reports about itself, as libata publishes its IDENTIFY DEVICE
// words in sysfs. Without a udev database the SCSI attributes are all there is, and they
// cut the model after 16 characters and the firmware revision to its last 4.
#ifndef ORX_PLATFORM_LINUX_PARSING_ATA_IDENTITY_H
#define ORX_PLATFORM_LINUX_PARSING_ATA_IDENTITY_H

#include <filesystem>
#include <optional>
#include <string>

namespace orx::linux_impl {

struct AtaIdentity {
  std::string model;
  std::string serial;
  std::string firmware;
};

// `device_folder` is a disk's /sys/block/<name>/device. Nothing for a disk that libata
// does not drive, or whose identify words cannot be read.
[[nodiscard]] std::optional<AtaIdentity> ReadAtaIdentity(
    const std::filesystem::path& device_folder);

// The strings of 256 IDENTIFY words written as hex text (libata's "id" attribute).
[[nodiscard]] std::optional<AtaIdentity> ParseAtaIdentity(std::string_view words_text);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_ATA_IDENTITY_H
