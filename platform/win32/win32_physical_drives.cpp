/*
 * Opens physical drives and sends them ATA SMART commands or NVMe queries, and reads a disk's
 * first sector. The open methods wrap the handle in a HandleDeviceControl and give that to the
 * device object, so the handle stays open as long as the device lives. Each command then builds a
 * request block, goes through DeviceControl and is accepted only if the call succeeded and, where
 * data is expected, enough of it came back. Failures come back as empty results, null pointers or
 * a status, not as exceptions of this code's own.
 */
#include "platform/win32/win32_physical_drives.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32/nvme_protocol_query.h"
#include "platform/win32/smart_command_block.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_string.h"

namespace orx {
namespace {

// GETVERSIONINPARAMS: version, revision, reserved, device map, then the capabilities.
constexpr std::size_t kVersionParametersBytes = 24;
constexpr std::size_t kCapabilitiesOffset = 4;
// These checks tie the constants to the Windows headers: a mismatch stops the build instead of
// letting TakesSmartCommands read the wrong bytes.
static_assert(kVersionParametersBytes == sizeof(GETVERSIONINPARAMS));
static_assert(kCapabilitiesOffset == offsetof(GETVERSIONINPARAMS, fCapabilities));
static_assert(kCapSmartCommands == CAP_SMART_CMD);

// Owns the device handle and keeps the Windows call behind DeviceControl, so the command code
// above it works on plain byte spans.
class HandleDeviceControl final : public DeviceControl {
 public:
  explicit HandleDeviceControl(UniqueHandle device) : device_(std::move(device)) {}
  bool Control(std::uint32_t code, std::span<const std::uint8_t> input,
               std::span<std::uint8_t> output, std::uint32_t& returned) override {
    DWORD bytes = 0;
    // DeviceIoControl takes a non-const input pointer but does not write through it.
    const BOOL done = DeviceIoControl(device_.get(), code, const_cast<std::uint8_t*>(input.data()),
                                      static_cast<DWORD>(input.size()), output.data(),
                                      static_cast<DWORD>(output.size()), &bytes, nullptr);
    // Set on failure too, so callers test the result before they rely on the count.
    returned = bytes;
    return done != 0;
  }

 private:
  UniqueHandle device_;
};

// Needs at least four bytes, lowest first: 34 12 00 00 gives 0x1234. The casts come before the
// shifts so that the top byte is not shifted into the sign bit of an int.
std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8U) |
         (static_cast<std::uint32_t>(bytes[2]) << 16U) |
         (static_cast<std::uint32_t>(bytes[3]) << 24U);
}

// Shared by both NVMe commands; the command's type selects the page type and, through it, how the
// reply is read.
template <typename Command>
std::optional<typename Command::Page> QueryNvmePage(DeviceControl& control,
                                                    const Command& command) {
  using Page = typename Command::Page;
  const std::vector<std::uint8_t> request = BuildNvmeQuery(command);
  // The reply gets as much room as the request block takes up.
  std::vector<std::uint8_t> reply(request.size());
  std::uint32_t returned = 0;
  Page page{};
  // The order matters: the reply is parsed only after the call succeeded and has set the returned
  // count.
  if (!control.Control(nvme_query::kQueryPropertyCode, request, reply, returned) ||
      !ReadNvmeQueryReply(reply, returned, page)) {
    return std::nullopt;
  }
  return page;
}

// Number 0 gives \\.\PHYSICALDRIVE0, the device itself rather than a volume on it.
std::wstring PhysicalDrivePath(int number) {
  return L"\\\\.\\PHYSICALDRIVE" + std::to_wstring(number);
}

}  // namespace

std::optional<NvmeIdentifyControllerPage> Win32NvmeDevice::Execute(
    const NvmeIdentifyController& command) {
  return QueryNvmePage(*control_, command);
}

std::optional<NvmeHealthLogPage> Win32NvmeDevice::Execute(const NvmeGetHealthLog& command) {
  return QueryNvmePage(*control_, command);
}

bool Win32AtaDevice::TakesSmartCommands() {
  std::array<std::uint8_t, kVersionParametersBytes> parameters{};
  std::uint32_t returned = 0;
  // The capabilities end at byte 4 + 4 = 8, so a shorter reply would leave only the zeros the
  // array started with.
  if (!control_->Control(smart_ioctl::kGetVersion, {}, parameters, returned) ||
      returned < kCapabilitiesOffset + sizeof(std::uint32_t)) {
    return false;
  }
  return (LittleEndian32(std::span(parameters).subspan(kCapabilitiesOffset)) & kCapSmartCommands) !=
         0;
}

std::optional<AtaReply> Win32AtaDevice::Execute(const AtaCommand& command) {
  const SmartCommandBlock block = BuildSmartCommandBlock(command, drive_number_);
  std::uint32_t returned = 0;
  switch (command.answer) {
    // Only success counts here; the output buffer is there for the driver and its content is
    // dropped.
    case AtaAnswer::kNone: {
      std::array<std::uint8_t, kSmartSendOutputBytes> output{};
      if (!control_->Control(smart_ioctl::kSendDriveCommand, block, output, returned)) {
        return std::nullopt;
      }
      return AtaReply{};
    }
    case AtaAnswer::kSectorFromDrive: {
      std::vector<std::uint8_t> output(SmartReceiveOutputBytes(command.name));
      // A reply too short to hold the whole sector is no sector.
      if (!control_->Control(smart_ioctl::kReceiveDriveData, block, output, returned) ||
          returned < kSmartOutputHeaderBytes + kSectorBytes) {
        return std::nullopt;
      }
      AtaReply reply;
      // The sector follows the driver's output header, which is skipped.
      std::copy_n(output.begin() + kSmartOutputHeaderBytes, reply.sector.size(),
                  reply.sector.begin());
      return reply;
    }
    // Commands answered in registers are not sent at all; the caller gets an empty result.
    case AtaAnswer::kReturnedRegisters:
      break;
  }
  return std::nullopt;
}

// Bit 0 stands for A:, bit 2 for C:; a failed call gives 0, which reads as no drives.
std::uint32_t Win32PhysicalDrives::LogicalDriveMask() const { return GetLogicalDrives(); }

// The root needs its trailing backslash, as in C:\; a root that does not exist is simply not
// fixed.
bool Win32PhysicalDrives::IsFixedDrive(std::u16string_view root) const {
  return GetDriveTypeW(ToWide(root).c_str()) == DRIVE_FIXED;
}

std::unique_ptr<AtaDevice> Win32PhysicalDrives::OpenAtaDevice(int number) {
  // The SMART control codes demand both read and write access, so a caller without those rights on
  // the drive gets null.
  UniqueHandle device = AdoptFileHandle(CreateFileW(
      PhysicalDrivePath(number).c_str(), GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_SYSTEM, nullptr));
  if (!device) {
    return nullptr;
  }
  return std::make_unique<Win32AtaDevice>(std::make_unique<HandleDeviceControl>(std::move(device)),
                                          static_cast<std::uint8_t>(number));
}

std::unique_ptr<NvmeDevice> Win32PhysicalDrives::OpenNvmeDevice(int number) {
  // The property query asks for no access right; read access is all it is opened with.
  UniqueHandle device = AdoptFileHandle(CreateFileW(PhysicalDrivePath(number).c_str(), GENERIC_READ,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                    OPEN_EXISTING, 0, nullptr));
  if (!device) {
    return nullptr;
  }
  auto nvme =
      std::make_unique<Win32NvmeDevice>(std::make_unique<HandleDeviceControl>(std::move(device)));
  // Opening succeeds for drives of other kinds as well, so one health log read serves as the test.
  // On failure the device object goes out of scope and closes the handle.
  if (!nvme->Execute(NvmeGetHealthLog{})) {
    return nullptr;
  }
  return nvme;
}

SectorReadStatus Win32PhysicalDrives::ReadSectorZero(std::u16string_view device_path,
                                                     SectorBuffer& destination) {
  // Shared for writing too: the system keeps its own disk open for writing, and a
  // read-only share would be refused on every disk in use.
  const UniqueHandle device = AdoptFileHandle(CreateFileW(ToWide(device_path).c_str(), GENERIC_READ,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                          nullptr, OPEN_EXISTING, 0, nullptr));
  if (!device) {
    return SectorReadStatus::kOpenFailed;
  }
  // Success returns the new position, 0 here, so it cannot be mistaken for the failure marker.
  if (SetFilePointer(device.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    return SectorReadStatus::kSeekFailed;
  }
  // Read into a local buffer first: the caller's buffer stays unchanged unless the whole sector
  // arrived.
  SectorBuffer sector{};
  DWORD read = 0;
  if (ReadFile(device.get(), sector.data(), sector.size(), &read, nullptr) == 0 ||
      read != sector.size()) {
    return SectorReadStatus::kIncomplete;
  }
  destination = sector;
  return SectorReadStatus::kRead;
}

}  // namespace orx
