// The two NVMe pages the health figures come from, as byte arrays exactly as the drive
// returns them, and the layouts that name their fields.
#ifndef ORX_STORAGE_NVME_PAGES_H
#define ORX_STORAGE_NVME_PAGES_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace orx {

// The Identify Controller data structure (CNS 01h); fields after the firmware revision
// are not read here.
struct NvmeIdentifyControllerLayout {
  std::uint8_t pci_ids[4];  // vendor and subsystem vendor
  std::uint8_t serial_number[20];
  std::uint8_t model_number[40];  // ASCII, blank-padded
  std::uint8_t firmware_revision[8];
  std::uint8_t unread[4096 - 72];
};
static_assert(sizeof(NvmeIdentifyControllerLayout) == 4096);
static_assert(offsetof(NvmeIdentifyControllerLayout, serial_number) == 4);
static_assert(offsetof(NvmeIdentifyControllerLayout, model_number) == 24);
static_assert(offsetof(NvmeIdentifyControllerLayout, firmware_revision) == 64);

// The SMART / Health Information log page (log identifier 02h). Counters are 128-bit
// little-endian figures.
struct NvmeHealthLogLayout {
  std::uint8_t critical_warning;
  std::uint8_t composite_temperature[2];  // Kelvin, little-endian
  std::uint8_t available_spare;
  std::uint8_t available_spare_threshold;
  std::uint8_t percentage_used;
  std::uint8_t unread_6[26];
  std::uint8_t data_units_read[16];
  std::uint8_t data_units_written[16];
  std::uint8_t host_read_commands[16];
  std::uint8_t host_write_commands[16];
  std::uint8_t controller_busy_time[16];
  std::uint8_t power_cycles[16];
  std::uint8_t power_on_hours[16];
  std::uint8_t unsafe_shutdowns[16];
  std::uint8_t media_errors[16];  // media and data integrity errors
  std::uint8_t unread_176[512 - 176];
};
static_assert(sizeof(NvmeHealthLogLayout) == 512);
static_assert(offsetof(NvmeHealthLogLayout, composite_temperature) == 1);
static_assert(offsetof(NvmeHealthLogLayout, data_units_read) == 32);
static_assert(offsetof(NvmeHealthLogLayout, power_on_hours) == 128);
static_assert(offsetof(NvmeHealthLogLayout, media_errors) == 160);

using NvmeIdentifyControllerPage = std::array<std::uint8_t, sizeof(NvmeIdentifyControllerLayout)>;
using NvmeHealthLogPage = std::array<std::uint8_t, sizeof(NvmeHealthLogLayout)>;

}  // namespace orx

#endif  // ORX_STORAGE_NVME_PAGES_H
