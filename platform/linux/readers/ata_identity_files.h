// Finding the IDENTIFY DEVICE words libata publishes for an ATA disk in sysfs.
#ifndef ORX_PLATFORM_LINUX_READERS_ATA_IDENTITY_FILES_H
#define ORX_PLATFORM_LINUX_READERS_ATA_IDENTITY_FILES_H

#include <filesystem>
#include <optional>

#include "platform/linux/parsing/ata_identity.h"

namespace orx::linux_impl {

// `device_folder` is a disk's /sys/block/<name>/device. Nothing for a disk that libata
// does not drive, or whose identify words cannot be read.
[[nodiscard]] std::optional<AtaIdentity> ReadAtaIdentity(
    const std::filesystem::path& device_folder);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_ATA_IDENTITY_FILES_H
