#include "inventory/smart_data.h"

#include <array>

namespace orx {
namespace {

constexpr std::uint8_t kSmartCommand = 0xB0;
constexpr std::uint8_t kIdentifyDeviceCommand = 0xEC;
constexpr std::uint8_t kEnableOperationsFeature = 0xD8;
constexpr std::uint8_t kReadAttributesFeature = 0xD0;
constexpr std::uint8_t kReturnStatusFeature = 0xDA;
constexpr std::uint8_t kSmartCylinderLow = 0x4F;
constexpr std::uint8_t kSmartCylinderHigh = 0xC2;
constexpr std::uint8_t kDriveHead = 0xA0;

// Layout of the attribute table inside the 512-byte SMART data page.
constexpr std::size_t kFirstAttribute = 2;
constexpr std::size_t kAttributeSize = 12;
constexpr std::size_t kAttributeCount = 30;
static_assert(kFirstAttribute + (kAttributeSize * kAttributeCount) <= sizeof(SectorBuffer));

constexpr std::uint8_t kTemperatureId = 194;
constexpr std::uint8_t kPowerOnHoursId = 9;
constexpr std::uint8_t kReallocatedSectorsId = 5;

constexpr std::size_t kFirmwareOffset = 46;
constexpr std::size_t kFirmwareLength = 8;
constexpr std::size_t kModelOffset = 54;
constexpr std::size_t kModelLength = 40;

}  // namespace

SmartCommandBlock BuildSmartCommandBlock(SmartCommand command, std::uint8_t drive_number) {
  SmartCommandBlock block{};
  block[smart_block::kDriveHead] = kDriveHead;
  if (command == SmartCommand::kReturnStatus) {
    // A non-data command: it answers in the LBA registers, not with a sector.
    block[smart_block::kFeatures] = kReturnStatusFeature;
    block[smart_block::kCylinderLow] = kSmartCylinderLow;
    block[smart_block::kCylinderHigh] = kSmartCylinderHigh;
    block[smart_block::kCommand] = kSmartCommand;
    return block;
  }
  block[smart_block::kSectorCount] = 1;
  block[smart_block::kSectorNumber] = 1;
  block[smart_block::kDriveNumber] = drive_number;
  switch (command) {
    case SmartCommand::kEnableOperations:
      block[smart_block::kFeatures] = kEnableOperationsFeature;
      block[smart_block::kCylinderLow] = kSmartCylinderLow;
      block[smart_block::kCylinderHigh] = kSmartCylinderHigh;
      block[smart_block::kCommand] = kSmartCommand;
      break;
    case SmartCommand::kIdentifyDevice:
      block[smart_block::kBufferSize + 1] = 0x02;  // 512, little-endian
      block[smart_block::kCommand] = kIdentifyDeviceCommand;
      break;
    case SmartCommand::kReadAttributes:
      block[smart_block::kBufferSize + 1] = 0x02;
      block[smart_block::kFeatures] = kReadAttributesFeature;
      block[smart_block::kCylinderLow] = kSmartCylinderLow;
      block[smart_block::kCylinderHigh] = kSmartCylinderHigh;
      block[smart_block::kCommand] = kSmartCommand;
      break;
    case SmartCommand::kReturnStatus:
      break;
  }
  return block;
}

std::u16string AtaStringToText(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 260> work{};
  const std::size_t length = std::min(bytes.size(), work.size() - 2);
  for (std::size_t k = 0; k < length; k += 2) {
    work[k] = k + 1 < bytes.size() ? bytes[k + 1] : 0;
    work[k + 1] = bytes[k];
  }
  std::u16string text;
  for (const std::uint8_t byte : work) {
    if (byte == 0) {
      break;
    }
    // Signed-char widening: 0x80 becomes U+FF80, as the identify text was always read.
    text.push_back(
        static_cast<char16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(byte))));
  }
  return text;
}

void ApplyIdentifyData(const SectorBuffer& page, PhysicalDriveInfo& drive) {
  const std::span<const std::uint8_t> data(page);
  drive.SmartModel = AtaStringToText(data.subspan(kModelOffset, kModelLength));
  drive.SmartFirmware = AtaStringToText(data.subspan(kFirmwareOffset, kFirmwareLength));
}

void ApplySmartAttributes(const SectorBuffer& page, PhysicalDriveInfo& drive) {
  for (std::size_t i = 0; i < kAttributeCount; ++i) {
    const std::size_t entry = kFirstAttribute + (i * kAttributeSize);
    const std::uint8_t id = page[entry];
    if (id == 0) {
      continue;
    }
    const auto raw = static_cast<std::uint32_t>(page[entry + 5] | (page[entry + 6] << 8U));
    if (id == kTemperatureId) {
      drive.Temperature = raw;
    } else if (id == kPowerOnHoursId) {
      drive.PowerOnHours = raw;
    } else if (id == kReallocatedSectorsId) {
      drive.ReallocatedSectors = raw;
    }
  }
}

bool ReadIdentifyData(SmartDevice& device, std::uint8_t drive_number, PhysicalDriveInfo& drive) {
  const std::optional<SectorBuffer> page =
      device.ReceiveData(BuildSmartCommandBlock(SmartCommand::kIdentifyDevice, drive_number));
  if (!page) {
    return false;
  }
  ApplyIdentifyData(*page, drive);
  return true;
}

bool ReadSmartAttributes(SmartDevice& device, std::uint8_t drive_number, PhysicalDriveInfo& drive) {
  const std::optional<SectorBuffer> page =
      device.ReceiveData(BuildSmartCommandBlock(SmartCommand::kReadAttributes, drive_number));
  if (!page) {
    return false;
  }
  ApplySmartAttributes(*page, drive);
  return true;
}

}  // namespace orx
