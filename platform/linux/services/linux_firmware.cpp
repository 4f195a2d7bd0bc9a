// The firmware probe: Linux offers the EFI variables only on a UEFI boot, and reading
// them needs no privilege beyond the file permissions.
#include "platform/linux/services/linux_firmware.h"

#include <algorithm>
#include <cstring>

#include "platform/linux/readers/system_files.h"

namespace orx {
namespace {

// efivarfs files start with the variable's four attribute bytes.
constexpr std::size_t kAttributeBytes = 4;

}  // namespace

LinuxFirmware::LinuxFirmware(std::filesystem::path root) : root_(std::move(root)) {}

FirmwareProbe LinuxFirmware::ProbeEmptyVariable() {
  if (linux_impl::IsFolder(linux_impl::Below(root_, "/sys/firmware/efi"))) {
    return FirmwareProbe::kVariablesPresent;
  }
  return FirmwareProbe::kNoFirmwareVariables;
}

bool LinuxFirmware::EnableFirmwarePrivilege() { return true; }

std::size_t LinuxFirmware::ReadBootOrder(std::span<std::byte> buffer) {
  const auto bytes = linux_impl::ReadFileText(
      linux_impl::Below(root_,
                        "/sys/firmware/efi/efivars/BootOrder-8be4df61-93ca-11d2-aa0d-00e098032b8c"),
      kAttributeBytes + buffer.size());
  if (!bytes || bytes->size() <= kAttributeBytes) {
    return 0;
  }
  const std::size_t length = std::min(buffer.size(), bytes->size() - kAttributeBytes);
  std::memcpy(buffer.data(), bytes->data() + kAttributeBytes, length);
  return length;
}

}  // namespace orx
