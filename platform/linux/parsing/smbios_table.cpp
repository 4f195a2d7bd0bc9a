/*
 * Walks the raw SMBIOS bytes once and then picks typed records out of the result. ParseSmbiosTable
 * cuts the table into structures, each a view of its formatted bytes plus a copy of its strings.
 * The two extractors filter these by type and read fields at fixed offsets through accessors that
 * return nothing past the end, so a short structure yields records with empty fields. Because the
 * structures only view the table, its bytes must outlive them; the extracted records hold copies
 * and do not depend on it.
 */
#include "platform/linux/parsing/smbios_table.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/linux/parsing/system_text.h"

namespace orx::linux_impl {
namespace {

constexpr std::size_t kHeaderLength = 4;
constexpr std::uint8_t kEndOfTable = 127;
constexpr std::uint8_t kProcessor = 4;
constexpr std::uint8_t kMemoryDevice = 17;

}  // namespace

SmbiosStructure::SmbiosStructure(std::span<const std::uint8_t> formatted,
                                 std::vector<std::string> strings)
    : formatted_(formatted), strings_(std::move(strings)) {}

std::optional<std::uint8_t> SmbiosStructure::Byte(std::size_t offset) const {
  if (offset >= formatted_.size()) {
    return std::nullopt;
  }
  return formatted_[offset];
}

// Words are little-endian: the bytes 34 12 give 0x1234. Both bytes must lie inside the formatted
// area, so an offset on its last byte gives nothing.
std::optional<std::uint16_t> SmbiosStructure::Word(std::size_t offset) const {
  if (offset + 2 > formatted_.size()) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(formatted_[offset] | (formatted_[offset + 1] << 8U));
}

std::optional<std::uint32_t> SmbiosStructure::DoubleWord(std::size_t offset) const {
  if (offset + 4 > formatted_.size()) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  // Runs from the highest byte down, as the table is little-endian: 00 80 00 00 becomes
  // 0x00008000.
  for (std::size_t i = 4; i > 0; --i) {
    value = (value << 8U) | formatted_[offset + i - 1];
  }
  return value;
}

// The byte holds a 1-based index into the structure's own strings, so index 1 reads strings_[0].
std::optional<std::string> SmbiosStructure::String(std::size_t offset) const {
  const auto index = Byte(offset);
  if (!index || *index == 0 || *index > strings_.size()) {
    return std::nullopt;
  }
  return std::string(Trim(strings_[*index - 1]));
}

std::vector<SmbiosStructure> ParseSmbiosTable(std::span<const std::uint8_t> table) {
  std::vector<SmbiosStructure> structures;
  std::size_t position = 0;
  while (position + kHeaderLength <= table.size()) {
    const std::uint8_t length = table[position + 1];
    // A length below four could not even cover the header, and with a length of 0 the formatted
    // area would be empty, leaving Type() no byte to read.
    if (length < kHeaderLength || position + length > table.size()) {
      break;
    }
    // The string set follows the formatted area and ends with two zero bytes; a
    // structure without strings still has both.
    std::vector<std::string> strings;
    std::size_t cursor = position + length;
    bool terminated = false;
    while (cursor < table.size()) {
      const auto end = std::find(table.begin() + static_cast<std::ptrdiff_t>(cursor), table.end(),
                                 std::uint8_t{0});
      if (end == table.end()) {
        break;
      }
      const auto stop = static_cast<std::size_t>(end - table.begin());
      if (stop == cursor) {
        // An empty string is the terminator, either the second zero after the last
        // string or one of the two zeros of an empty set.
        cursor = stop + 1;
        // With strings, "A" 00 00 ends at this one zero, because the first zero closed "A". An
        // empty set is 00 00, so its second zero must be skipped too, or the next structure would
        // start one byte early.
        if (strings.empty() && cursor < table.size() && table[cursor] == 0) {
          ++cursor;
        }
        terminated = true;
        break;
      }
      strings.emplace_back(reinterpret_cast<const char*>(table.data() + cursor), stop - cursor);
      cursor = stop + 1;
    }
    // The string set ran off the end of the table, so the structure is incomplete and is dropped
    // with everything after it.
    if (!terminated) {
      break;
    }
    const std::uint8_t type = table[position];
    structures.emplace_back(table.subspan(position, length), std::move(strings));
    // The end marker is itself part of the result; bytes after it are not read as structures.
    if (type == kEndOfTable) {
      break;
    }
    position = cursor;
  }
  return structures;
}

std::vector<MemoryDevice> InstalledMemoryDevices(const std::vector<SmbiosStructure>& structures) {
  std::vector<MemoryDevice> devices;
  for (const SmbiosStructure& s : structures) {
    if (s.Type() != kMemoryDevice) {
      continue;
    }
    const auto size = s.Word(0x0C);
    if (!size || *size == 0) {
      continue;  // an empty slot
    }
    MemoryDevice device;
    constexpr std::uint64_t kMiB = 1024ULL * 1024ULL;
    if (*size == 0xFFFF) {
      device.capacity_bytes = std::nullopt;  // present, size unknown
    } else if (*size == 0x7FFF) {
      // Modules of 32 GiB and more give their size in the extended field, in MiB.
      const auto extended = s.DoubleWord(0x1C);
      if (extended) {
        // Only the low 31 bits are the size: 0x00008000 is 32768 MiB, or 32 GiB. If the structure
        // is too short for this field, the capacity stays empty but the module is still listed.
        device.capacity_bytes = static_cast<std::uint64_t>(*extended & 0x7FFFFFFFU) * kMiB;
      }
    } else if ((*size & 0x8000U) != 0) {
      // The top bit switches the unit from MiB to KiB: 0x8200 is 512 KiB, while 0x0200 is 512 MiB.
      // The special values 0xFFFF and 0x7FFF must be tested before this.
      device.capacity_bytes = static_cast<std::uint64_t>(*size & 0x7FFFU) * 1024ULL;
    } else {
      device.capacity_bytes = static_cast<std::uint64_t>(*size) * kMiB;
    }
    device.device_locator = s.String(0x10);
    device.bank_locator = s.String(0x11);
    device.speed_mts = s.Word(0x15);
    device.manufacturer = s.String(0x17);
    device.serial_number = s.String(0x18);
    device.part_number = s.String(0x1A);
    devices.push_back(std::move(device));
  }
  return devices;
}

std::vector<ProcessorSocket> PopulatedProcessorSockets(
    const std::vector<SmbiosStructure>& structures) {
  std::vector<ProcessorSocket> sockets;
  for (const SmbiosStructure& s : structures) {
    if (s.Type() != kProcessor) {
      continue;
    }
    const auto status = s.Byte(0x18);
    // Bit 6 marks a populated socket. A structure too short to have the status byte is kept, not
    // taken for empty.
    if (status && (*status & 0x40U) == 0) {
      continue;  // the socket holds no processor
    }
    ProcessorSocket socket;
    const auto family = s.Byte(0x06);
    // An absent byte compares unequal to 0xFE and leaves the family empty. If the wide field is
    // missing, the family is empty too, not 0xFE.
    if (family == 0xFE) {
      socket.family = s.Word(0x28);  // the family did not fit a byte
    } else if (family) {
      socket.family = *family;
    }
    socket.version = s.String(0x10);
    socket.max_speed_mhz = s.Word(0x14);
    sockets.push_back(std::move(socket));
  }
  return sockets;
}

}  // namespace orx::linux_impl
