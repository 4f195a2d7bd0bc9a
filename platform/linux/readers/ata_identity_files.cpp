/*
 * Resolves a disk's sysfs folder to its real path, climbs from there to the enclosing ATA port,
 * and returns the first identity that parses among the devices below that port's links.
 */
#include "platform/linux/readers/ata_identity_files.h"

#include <string>

#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// At least one digit must follow the prefix: "ata1" passes, "ata" and "ata_device" do not.
bool IsAtaPortName(const std::string& name) {
  return name.size() > 3 && name.starts_with("ata") &&
         name.find_first_not_of("0123456789", 3) == std::string::npos;
}

}  // namespace

std::optional<AtaIdentity> ReadAtaIdentity(const std::filesystem::path& device_folder) {
  std::error_code error;
  // parent_path only shortens the text of a path, so symlinks have to be resolved first; otherwise
  // the climb would never pass the port's folder.
  std::filesystem::path place = std::filesystem::canonical(device_folder, error);
  if (error) {
    return std::nullopt;
  }
  // The SCSI device sits below its ATA port: .../ata1/host0/target0:0:0/0:0:0:0.
  while (place.has_relative_path() && !IsAtaPortName(place.filename().string())) {
    place = place.parent_path();
  }
  // The climb reached the root without meeting a port, so the disk does not hang on one.
  if (!place.has_relative_path()) {
    return std::nullopt;
  }
  // A SATA port drives one device: ata1/link1/dev1.0/ata_device/dev1.0/id.
  for (const std::string& link : ListFolder(place)) {
    if (!link.starts_with("link")) {
      continue;
    }
    for (const std::string& device : ListFolder(place / link)) {
      if (!device.starts_with("dev")) {
        continue;
      }
      const std::optional<std::string> words =
          ReadFileText(place / link / device / "ata_device" / device / "id", 8192);
      if (words) {
        if (std::optional<AtaIdentity> identity = ParseAtaIdentity(*words)) {
          return identity;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace orx::linux_impl
