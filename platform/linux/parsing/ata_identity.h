// The identity an ATA disk reports about itself, as libata publishes its IDENTIFY DEVICE
// words in sysfs (readers/ata_identity_files.h finds them). Without a udev database the SCSI
// attributes are all there is, and they cut the model after 16 characters and the firmware revision
// to its last 4.
#ifndef ORX_PLATFORM_LINUX_PARSING_ATA_IDENTITY_H
#define ORX_PLATFORM_LINUX_PARSING_ATA_IDENTITY_H

#include <optional>
#include <string>
#include <string_view>

namespace orx::linux_impl {

struct AtaIdentity {
  std::string model;
  std::string serial;
  std::string firmware;
};

// The strings of 256 IDENTIFY words written as hex text (libata's "id" attribute).
[[nodiscard]] std::optional<AtaIdentity> ParseAtaIdentity(std::string_view words_text);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_ATA_IDENTITY_H
