// A bounds-checked reader of the SMBIOS structure table that the firmware hands to the
// kernel (/sys/firmware/dmi/tables/DMI). Truncated or malformed tables end the walk at
// the last whole structure; nothing is read outside the bytes given.
#ifndef ORX_PLATFORM_LINUX_PARSING_SMBIOS_TABLE_H
#define ORX_PLATFORM_LINUX_PARSING_SMBIOS_TABLE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orx::linux_impl {

class SmbiosStructure {
 public:
  SmbiosStructure(std::span<const std::uint8_t> formatted, std::vector<std::string> strings);

  [[nodiscard]] std::uint8_t Type() const { return formatted_[0]; }
  [[nodiscard]] std::size_t Length() const { return formatted_.size(); }
  // Fields of the formatted area; nothing when the structure is too short to hold them
  // (older SMBIOS versions end their structures earlier).
  [[nodiscard]] std::optional<std::uint8_t> Byte(std::size_t offset) const;
  [[nodiscard]] std::optional<std::uint16_t> Word(std::size_t offset) const;
  [[nodiscard]] std::optional<std::uint32_t> DoubleWord(std::size_t offset) const;
  // The string that the byte at `offset` refers to, trailing blanks removed; nothing for
  // index 0 ("no string"), an index past the string set, or a short structure.
  [[nodiscard]] std::optional<std::string> String(std::size_t offset) const;

 private:
  std::span<const std::uint8_t> formatted_;
  std::vector<std::string> strings_;
};

// The structures of a table, in table order, up to the end-of-table structure (type 127).
[[nodiscard]] std::vector<SmbiosStructure> ParseSmbiosTable(std::span<const std::uint8_t> table);

struct MemoryDevice {
  std::optional<std::string> device_locator;
  std::optional<std::string> bank_locator;
  std::optional<std::string> manufacturer;
  std::optional<std::string> serial_number;
  std::optional<std::string> part_number;
  std::optional<std::uint64_t> capacity_bytes;  // nothing when the firmware does not know
  std::optional<std::uint16_t> speed_mts;
};

// Memory devices (type 17) that hold a module; empty slots are left out.
[[nodiscard]] std::vector<MemoryDevice> InstalledMemoryDevices(
    const std::vector<SmbiosStructure>& structures);

struct ProcessorSocket {
  std::optional<std::uint16_t> family;  // the processor family code, 2 = unknown
  std::optional<std::string> version;   // the processor's name as the firmware tells it
  std::optional<std::uint16_t> max_speed_mhz;
};

// Processor structures (type 4) of populated sockets, in table order.
[[nodiscard]] std::vector<ProcessorSocket> PopulatedProcessorSockets(
    const std::vector<SmbiosStructure>& structures);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_SMBIOS_TABLE_H
