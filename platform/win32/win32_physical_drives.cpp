#include "platform/win32/win32_physical_drives.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "inventory/smart_data.h"
#include "platform/win32/nvme_protocol_query.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_string.h"

namespace orx {
namespace {

// GETVERSIONINPARAMS: version, revision, reserved, device map, then the capabilities.
constexpr std::size_t kVersionParametersBytes = 24;
constexpr std::size_t kCapabilitiesOffset = 4;
// SENDCMDOUTPARAMS: a 16-byte header (buffer size, driver status), then the data.
constexpr std::size_t kOutputHeaderBytes = 16;
constexpr std::size_t kCommandOutputBytes = 33;
// The identify page is asked for with room for exactly one sector after the header; the
// attribute page with three bytes more, as the drivers of the time were given.
constexpr std::size_t kIdentifyOutputBytes = kOutputHeaderBytes + 512;
constexpr std::size_t kAttributesOutputBytes = kIdentifyOutputBytes + 3;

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
    returned = bytes;
    return done != 0;
  }

 private:
  UniqueHandle device_;
};

std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8U) |
         (static_cast<std::uint32_t>(bytes[2]) << 16U) |
         (static_cast<std::uint32_t>(bytes[3]) << 24U);
}

template <typename Page>
std::optional<Page> QueryNvmePage(DeviceControl& control, NvmeQuery query) {
  const std::vector<std::uint8_t> request = BuildNvmeQuery(query);
  std::vector<std::uint8_t> reply(request.size());
  std::uint32_t returned = 0;
  Page page{};
  if (!control.Control(nvme_query::kQueryPropertyCode, request, reply, returned) ||
      !ReadNvmeQueryReply(reply, returned, page)) {
    return std::nullopt;
  }
  return page;
}

std::wstring PhysicalDrivePath(int number) {
  return L"\\\\.\\PHYSICALDRIVE" + std::to_wstring(number);
}

}  // namespace

std::optional<NvmeHealthLogPage> Win32NvmeDevice::ReadHealthLog() {
  return QueryNvmePage<NvmeHealthLogPage>(*control_, NvmeQuery::kHealthLog);
}

std::optional<NvmeIdentifyControllerPage> Win32NvmeDevice::IdentifyController() {
  return QueryNvmePage<NvmeIdentifyControllerPage>(*control_, NvmeQuery::kIdentifyController);
}

std::optional<std::uint32_t> Win32SmartDevice::GetVersionCapabilities() {
  std::array<std::uint8_t, kVersionParametersBytes> parameters{};
  std::uint32_t returned = 0;
  if (!control_->Control(smart_ioctl::kGetVersion, {}, parameters, returned) ||
      returned < kCapabilitiesOffset + sizeof(std::uint32_t)) {
    return std::nullopt;
  }
  return LittleEndian32(std::span(parameters).subspan(kCapabilitiesOffset));
}

bool Win32SmartDevice::SendCommand(const SmartCommandBlock& block) {
  std::array<std::uint8_t, kCommandOutputBytes> output{};
  std::uint32_t returned = 0;
  return control_->Control(smart_ioctl::kSendDriveCommand, block, output, returned);
}

std::optional<SectorBuffer> Win32SmartDevice::ReceiveData(const SmartCommandBlock& block) {
  // Told by the command the one builder of SMART blocks gives for the attribute page.
  static const SmartCommandBlock kReadAttributes =
      BuildSmartCommandBlock(SmartCommand::kReadAttributes, 0);
  const bool attributes = block[smart_block::kCommand] == kReadAttributes[smart_block::kCommand] &&
                          block[smart_block::kFeatures] == kReadAttributes[smart_block::kFeatures];
  std::vector<std::uint8_t> output(attributes ? kAttributesOutputBytes : kIdentifyOutputBytes);
  std::uint32_t returned = 0;
  // A reply too short to hold the whole page is no page.
  if (!control_->Control(smart_ioctl::kReceiveDriveData, block, output, returned) ||
      returned < kIdentifyOutputBytes) {
    return std::nullopt;
  }
  SectorBuffer page{};
  std::copy_n(output.begin() + kOutputHeaderBytes, page.size(), page.begin());
  return page;
}

std::uint32_t Win32PhysicalDrives::LogicalDriveMask() const { return GetLogicalDrives(); }

bool Win32PhysicalDrives::IsFixedDrive(std::u16string_view root) const {
  return GetDriveTypeW(ToWide(root).c_str()) == DRIVE_FIXED;
}

std::unique_ptr<SmartDevice> Win32PhysicalDrives::OpenSmartDevice(int number) {
  UniqueHandle device = AdoptFileHandle(CreateFileW(
      PhysicalDrivePath(number).c_str(), GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_SYSTEM, nullptr));
  if (!device) {
    return nullptr;
  }
  return std::make_unique<Win32SmartDevice>(
      std::make_unique<HandleDeviceControl>(std::move(device)));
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
  if (!nvme->ReadHealthLog()) {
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
  if (SetFilePointer(device.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    return SectorReadStatus::kSeekFailed;
  }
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
