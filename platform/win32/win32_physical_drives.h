// Fixed drive letters, sector 0 of a disk, the disk driver's SMART pass-through and the
// storage driver's NVMe protocol queries.
#ifndef ORX_PLATFORM_WIN32_WIN32_PHYSICAL_DRIVES_H
#define ORX_PLATFORM_WIN32_WIN32_PHYSICAL_DRIVES_H

#include <cstdint>
#include <memory>
#include <span>

#include "platform/physical_drives.h"

namespace orx {

// The device-control calls a SMART device makes. The real one calls DeviceIoControl on
// an open drive; tests answer with pages built by hand to the ATA layout, in the layout
// the disk driver hands them back.
class DeviceControl {
 public:
  virtual ~DeviceControl() = default;
  // Sends `input` with control code `code`; on success `returned` says how many bytes
  // of `output` were filled.
  virtual bool Control(std::uint32_t code, std::span<const std::uint8_t> input,
                       std::span<std::uint8_t> output, std::uint32_t& returned) = 0;
};

namespace smart_ioctl {
inline constexpr std::uint32_t kGetVersion = 0x00074080;
inline constexpr std::uint32_t kSendDriveCommand = 0x0007C084;
inline constexpr std::uint32_t kReceiveDriveData = 0x0007C088;
}  // namespace smart_ioctl

// SMART_GET_VERSION's capability bit that says the drive takes SMART commands.
inline constexpr std::uint32_t kCapSmartCommands = 4;

// The ATA commands through the disk driver's SMART requests, addressed to the physical
// drive number they were opened for. SMART RETURN STATUS is refused: the driver's
// answer to it is not read here.
class Win32AtaDevice final : public AtaDevice {
 public:
  Win32AtaDevice(std::unique_ptr<DeviceControl> control, std::uint8_t drive_number)
      : control_(std::move(control)), drive_number_(drive_number) {}
  bool TakesSmartCommands() override;
  std::optional<AtaReply> Execute(const AtaCommand& command) override;

 private:
  std::unique_ptr<DeviceControl> control_;
  std::uint8_t drive_number_;
};

// The NVMe pages through the storage driver's protocol-specific property query. A page
// comes back only when the reply holds exactly that page.
class Win32NvmeDevice final : public NvmeDevice {
 public:
  explicit Win32NvmeDevice(std::unique_ptr<DeviceControl> control) : control_(std::move(control)) {}
  std::optional<NvmeIdentifyControllerPage> Execute(const NvmeIdentifyController& command) override;
  std::optional<NvmeHealthLogPage> Execute(const NvmeGetHealthLog& command) override;

 private:
  std::unique_ptr<DeviceControl> control_;
};

class Win32PhysicalDrives final : public PhysicalDriveAccess {
 public:
  [[nodiscard]] std::uint32_t LogicalDriveMask() const override;
  [[nodiscard]] bool IsFixedDrive(std::u16string_view root) const override;
  std::unique_ptr<AtaDevice> OpenAtaDevice(int number) override;
  // Nothing unless the drive answers the health-log query, so that a drive the storage
  // driver does not serve as NVMe goes on to the ATA pass-through.
  std::unique_ptr<NvmeDevice> OpenNvmeDevice(int number) override;
  SectorReadStatus ReadSectorZero(std::u16string_view device_path,
                                  SectorBuffer& destination) override;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_WIN32_PHYSICAL_DRIVES_H
