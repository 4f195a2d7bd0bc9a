#include "inventory/nvme_health.h"

#include <limits>

namespace orx {
namespace {

// Identify Controller data structure (4096 bytes).
constexpr std::size_t kModelOffset = 24;
constexpr std::size_t kModelLength = 40;
constexpr std::size_t kFirmwareOffset = 64;
constexpr std::size_t kFirmwareLength = 8;
static_assert(sizeof(NvmeIdentifyControllerPage) == 4096);
static_assert(kFirmwareOffset + kFirmwareLength <= sizeof(NvmeIdentifyControllerPage));
static_assert(kModelOffset + kModelLength == kFirmwareOffset);

// SMART / Health Information log page (512 bytes); counters are little-endian.
constexpr std::size_t kCriticalWarningOffset = 0;
constexpr std::size_t kCompositeTemperatureOffset = 1;  // 2 bytes, Kelvin
constexpr std::size_t kPowerOnHoursOffset = 128;        // 16 bytes
constexpr std::size_t kMediaErrorsOffset = 160;         // 16 bytes
constexpr std::size_t kCounterLength = 16;
static_assert(sizeof(NvmeHealthLogPage) == 512);
static_assert(kMediaErrorsOffset + kCounterLength <= sizeof(NvmeHealthLogPage));

constexpr std::uint32_t kZeroCelsiusInKelvin = 273;

// Critical warning bits that mean the drive is failing. Bit 1 (a temperature beyond a
// threshold) and bit 5 (the persistent memory region turned read-only, which holds no
// user data) are left out.
constexpr std::uint8_t kSpareBelowThreshold = 1U << 0U;
constexpr std::uint8_t kReliabilityDegraded = 1U << 2U;
constexpr std::uint8_t kMediaReadOnly = 1U << 3U;
constexpr std::uint8_t kVolatileBackupFailed = 1U << 4U;
constexpr std::uint8_t kFailingBits =
    kSpareBelowThreshold | kReliabilityDegraded | kMediaReadOnly | kVolatileBackupFailed;

// A 128-bit little-endian counter as a signed 64-bit figure, the largest such figure
// standing for anything above it.
std::int64_t ClampedCounter(const NvmeHealthLogPage& page, std::size_t offset) {
  constexpr std::size_t kLowBytes = 8;
  for (std::size_t i = kLowBytes; i < kCounterLength; ++i) {
    if (page[offset + i] != 0) {
      return std::numeric_limits<std::int64_t>::max();
    }
  }
  std::uint64_t value = 0;
  for (std::size_t i = kLowBytes; i > 0; --i) {
    value = (value << 8U) | page[offset + i - 1];
  }
  if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(value);
}

}  // namespace

std::u16string NvmeStringToText(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  for (const std::uint8_t byte : bytes) {
    if (byte == 0) {
      break;
    }
    // Widened like the ATA identify text, so both kinds of drive read alike.
    text.push_back(
        static_cast<char16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(byte))));
  }
  return text;
}

void ApplyNvmeIdentify(const NvmeIdentifyControllerPage& page, PhysicalDriveInfo& drive) {
  const std::span<const std::uint8_t> data(page);
  drive.SmartModel = NvmeStringToText(data.subspan(kModelOffset, kModelLength));
  drive.SmartFirmware = NvmeStringToText(data.subspan(kFirmwareOffset, kFirmwareLength));
}

void ApplyNvmeHealthLog(const NvmeHealthLogPage& page, PhysicalDriveInfo& drive) {
  const std::uint32_t kelvin =
      page[kCompositeTemperatureOffset] |
      (static_cast<std::uint32_t>(page[kCompositeTemperatureOffset + 1]) << 8U);
  drive.Temperature = kelvin > kZeroCelsiusInKelvin ? kelvin - kZeroCelsiusInKelvin : 0;
  drive.PowerOnHours = ClampedCounter(page, kPowerOnHoursOffset);
  drive.ReallocatedSectors = ClampedCounter(page, kMediaErrorsOffset);
}

bool NvmeHealthSaysFailing(const NvmeHealthLogPage& page) {
  return (page[kCriticalWarningOffset] & kFailingBits) != 0;
}

bool ReadNvmeHealth(NvmeDevice& device, PhysicalDriveInfo& drive) {
  if (const auto identify = device.IdentifyController()) {
    ApplyNvmeIdentify(*identify, drive);
  }
  const std::optional<NvmeHealthLogPage> health = device.ReadHealthLog();
  if (!health) {
    return false;
  }
  ApplyNvmeHealthLog(*health, drive);
  return true;
}

}  // namespace orx
