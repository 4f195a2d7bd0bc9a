// Win32_Processor: one instance per processor package, from /proc/cpuinfo, the CPU
// topology and cache folders of sysfs, cpufreq and, where readable, the SMBIOS
// processor structures.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/hex_digits.h"
#include "platform/linux/parsing/smbios_table.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

using CpuInfoBlock = std::map<std::string, std::string, std::less<>>;

struct CpuInfo {
  std::map<std::uint32_t, CpuInfoBlock> processors;  // by "processor" number
  CpuInfoBlock machine_wide;  // lines outside a processor block (Hardware, Model...)
};

// Collects "key : value" lines into one block and files the block away at each blank line. The
// presence of a "processor" key decides where it goes: into the map under that number, or merged
// into the machine-wide lines. Empty text gives an empty CpuInfo.
CpuInfo ParseCpuInfo(std::string_view text) {
  CpuInfo info;
  CpuInfoBlock block;
  const auto finish = [&] {
    const auto number = block.find("processor");
    if (number != block.end()) {
      // A number that does not parse or exceeds 32 bits drops the whole block, because nothing
      // could look it up later.
      if (const auto index = ParseDecimal(number->second); index && *index <= UINT32_MAX) {
        info.processors[static_cast<std::uint32_t>(*index)] = std::move(block);
      }
    } else {
      // merge keeps the value already there when a key repeats, so the earliest machine-wide line
      // wins.
      info.machine_wide.merge(block);
    }
    // The block may have been moved from or only partly merged; clearing gives the next block an
    // empty map in either case.
    block.clear();
  };
  ForEachLine(text, [&](std::string_view line) {
    const std::size_t colon = line.find(':');
    if (Trim(line).empty()) {
      finish();
      return;
    }
    if (colon == std::string_view::npos) {
      return;
    }
    // emplace ignores a key the block already has, so the first of two equal keys counts. Only the
    // first colon splits the line; later colons stay in the value.
    block.emplace(std::string(Trim(line.substr(0, colon))),
                  std::string(Trim(line.substr(colon + 1))));
  });
  // The last block may end with the text and not with a blank line, so it is filed here. After a
  // trailing blank line this call finds an empty block and changes nothing.
  finish();
  return info;
}

// An empty value counts as absent, so the callers' fallbacks go on to the next source instead of
// reporting an empty text.
std::optional<std::string> Field(const CpuInfoBlock& block, std::string_view key) {
  const auto found = block.find(key);
  if (found == block.end() || found->second.empty()) {
    return std::nullopt;
  }
  return found->second;
}

// The kernel's CPU list syntax: "0-3,6,8-9".
std::set<std::uint32_t> ParseCpuList(std::string_view text) {
  // "0-3,6,8-9" becomes {0, 1, 2, 3, 6, 8, 9}. An item that does not parse, or whose range runs
  // backwards, is skipped while the items around it still count.
  std::set<std::uint32_t> cpus;
  text = Trim(text);
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t dash = item.find('-');
    const auto first = ParseDecimal(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : ParseDecimal(item.substr(dash + 1));
    // A broken list must not make the reader count to four billion.
    if (first && last && *first <= *last && *last - *first < 65536 && *last <= UINT32_MAX) {
      // The counter is 64 bits wide so that it can pass a last CPU of UINT32_MAX; a 32-bit one
      // would wrap to 0 and never end the loop.
      for (std::uint64_t cpu = *first; cpu <= *last; ++cpu) {
        cpus.insert(static_cast<std::uint32_t>(cpu));
      }
    }
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return cpus;
}

// Cache sizes read "2048K"; larger units appear on some architectures.
std::optional<std::uint64_t> CacheKilobytes(std::string_view size) {
  // "2048K" and "2M" both give 2048; a number without a suffix is taken as kilobytes.
  size = Trim(size);
  std::uint64_t factor = 1;
  if (size.ends_with('K')) {
    size.remove_suffix(1);
  } else if (size.ends_with('M')) {
    size.remove_suffix(1);
    factor = 1024;
  }
  const auto value = ParseDecimal(size);
  // The bound also keeps the multiplication below from overflowing, as a 32-bit value times 1024
  // fits easily in 64 bits.
  if (!value || *value > UINT32_MAX) {
    return std::nullopt;
  }
  return *value * factor;
}

// Implementer and part form the key together; a part number means nothing without the implementer
// that assigned it.
struct ArmPart {
  std::uint32_t implementer;
  std::uint32_t part;
  std::string_view name;
};

// Searched from front to back by ArmCoreName, so a new core needs only a new entry, in any
// position.
constexpr std::array kArmParts = {
    ArmPart{0x41, 0xc07, "ARM Cortex-A7"},   ArmPart{0x41, 0xc09, "ARM Cortex-A9"},
    ArmPart{0x41, 0xc0f, "ARM Cortex-A15"},  ArmPart{0x41, 0xd03, "ARM Cortex-A53"},
    ArmPart{0x41, 0xd04, "ARM Cortex-A35"},  ArmPart{0x41, 0xd05, "ARM Cortex-A55"},
    ArmPart{0x41, 0xd07, "ARM Cortex-A57"},  ArmPart{0x41, 0xd08, "ARM Cortex-A72"},
    ArmPart{0x41, 0xd09, "ARM Cortex-A73"},  ArmPart{0x41, 0xd0a, "ARM Cortex-A75"},
    ArmPart{0x41, 0xd0b, "ARM Cortex-A76"},  ArmPart{0x41, 0xd0c, "ARM Neoverse-N1"},
    ArmPart{0x41, 0xd0d, "ARM Cortex-A77"},  ArmPart{0x41, 0xd40, "ARM Neoverse-V1"},
    ArmPart{0x41, 0xd41, "ARM Cortex-A78"},  ArmPart{0x41, 0xd44, "ARM Cortex-X1"},
    ArmPart{0x41, 0xd46, "ARM Cortex-A510"}, ArmPart{0x41, 0xd47, "ARM Cortex-A710"},
    ArmPart{0x41, 0xd48, "ARM Cortex-X2"},   ArmPart{0x41, 0xd49, "ARM Neoverse-N2"},
    ArmPart{0x41, 0xd4f, "ARM Neoverse-V2"}, ArmPart{0x41, 0xd80, "ARM Cortex-A520"},
    ArmPart{0x41, 0xd81, "ARM Cortex-A720"}, ArmPart{0x41, 0xd82, "ARM Cortex-X4"},
    ArmPart{0xc0, 0xac3, "Ampere-1"},
};

// Reads values such as "0x41", which gives 65; the prefix is optional and is removed before the
// digits are parsed.
std::optional<std::uint32_t> HexField(const CpuInfoBlock& block, std::string_view key) {
  const auto text = Field(block, key);
  if (!text) {
    return std::nullopt;
  }
  std::string_view digits = *text;
  if (digits.starts_with("0x")) {
    digits.remove_prefix(2);
  }
  return WholeHexNumber<std::uint32_t>(digits);
}

// Needs both numbers: implementer 0x41 with part 0xd08 gives "ARM Cortex-A72". A pair that is not
// in the table gives nothing, and the processor's name then stays null.
std::optional<std::string> ArmCoreName(const CpuInfoBlock& block) {
  const auto implementer = HexField(block, "CPU implementer");
  const auto part = HexField(block, "CPU part");
  if (!implementer || !part) {
    return std::nullopt;
  }
  for (const ArmPart& known : kArmParts) {
    if (known.implementer == *implementer && known.part == *part) {
      return std::string(known.name);
    }
  }
  return std::nullopt;
}

// CPUs of one package with equal `core` values are threads of the same core; ReadProcessors counts
// cores by putting these values into a set.
struct LogicalCpu {
  std::uint32_t number = 0;
  std::uint64_t package = 0;
  std::tuple<std::uint64_t, std::uint64_t> core{};  // die and core within the package
  bool online = true;
};

// Lists the present CPUs in ascending order, offline ones included. For the package and core
// numbers sysfs comes first and the CPU's cpuinfo block second.
std::vector<LogicalCpu> LogicalCpus(const std::filesystem::path& root, const CpuInfo& info) {
  const std::filesystem::path cpu_folder = Below(root, "/sys/devices/system/cpu");
  std::set<std::uint32_t> present;
  if (const auto list = ReadAttribute(cpu_folder / "present")) {
    present = ParseCpuList(*list);
  }
  // Without a usable sysfs list, the CPUs are those that have a cpuinfo block.
  if (present.empty()) {
    for (const auto& entry : info.processors) {
      present.insert(entry.first);
    }
  }
  const auto online_list = ReadAttribute(cpu_folder / "online");
  const std::set<std::uint32_t> online =
      online_list ? ParseCpuList(*online_list) : std::set<std::uint32_t>();
  std::vector<LogicalCpu> cpus;
  for (const std::uint32_t number : present) {
    const std::filesystem::path topology =
        cpu_folder / ("cpu" + std::to_string(number)) / "topology";
    const auto block = info.processors.find(number);
    const auto cpuinfo_number = [&](std::string_view key) -> std::optional<std::uint64_t> {
      if (block == info.processors.end()) {
        return std::nullopt;
      }
      const auto text = Field(block->second, key);
      return text ? ParseDecimal(*text) : std::nullopt;
    };
    LogicalCpu cpu;
    cpu.number = number;
    cpu.package = ReadNumber(topology / "physical_package_id")
                      .value_or(cpuinfo_number("physical id").value_or(0));
    // A CPU with no core number anywhere becomes a core of its own. Adding 2^32 keeps the made-up
    // number clear of real 32-bit ones: CPU 3 gets 4294967299, which cannot be mistaken for core
    // 3.
    cpu.core = {ReadNumber(topology / "die_id").value_or(0),
                ReadNumber(topology / "core_id")
                    .value_or(cpuinfo_number("core id").value_or(
                        static_cast<std::uint64_t>(number) + (1ULL << 32U)))};
    // If the online list cannot be read, each CPU counts as online.
    cpu.online = !online_list || online.count(number) != 0;
    cpus.push_back(cpu);
  }
  return cpus;
}

// Adds up the level 2 caches of one package. CPUs 0 and 1 sharing a 1280K cache both yield the key
// "0-1/index2", which counts once; a second pair with the key "2-3/index2" brings the total to
// 2560.
std::uint64_t PackageL2Kilobytes(const std::filesystem::path& root,
                                 const std::vector<const LogicalCpu*>& cpus) {
  std::set<std::string> counted;  // one cache shared by several CPUs counts once
  std::uint64_t total = 0;
  for (const LogicalCpu* cpu : cpus) {
    const std::filesystem::path cache =
        Below(root, "/sys/devices/system/cpu") / ("cpu" + std::to_string(cpu->number)) / "cache";
    for (const std::string& index : ListFolder(cache)) {
      if (!index.starts_with("index")) {
        continue;
      }
      const std::filesystem::path folder = cache / index;
      if (ReadAttribute(folder / "level") != "2" ||
          ReadAttribute(folder / "type") == "Instruction") {
        continue;
      }
      // Without a sharing list the cache is taken as private to this CPU, and the key is built
      // from its own name.
      const std::string sharing =
          ReadAttribute(folder / "shared_cpu_list").value_or("cpu" + std::to_string(cpu->number));
      const auto size = ReadAttribute(folder / "size");
      const auto kilobytes = size ? CacheKilobytes(*size) : std::nullopt;
      std::string key = sharing;
      key += '/';
      key += index;
      // The size is tested before the insert, so a CPU whose size file cannot be read does not use
      // up the key for another CPU that shares the cache.
      if (kilobytes && counted.insert(std::move(key)).second) {
        total += *kilobytes;
      }
    }
  }
  return total;
}

// Caps at the largest 32-bit value; a plain cast would wrap a too large number to a small one.
std::uint32_t ClampToUInt32(std::uint64_t value) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, UINT32_MAX));
}

}  // namespace

// Groups the logical CPUs by package number and makes one record for each group, in ascending
// package order. Without any CPU the list is empty.
RecordList ReadProcessors(const LinuxMachine& machine) {
  const std::filesystem::path& root = machine.root;
  // cpuinfo repeats its block for each CPU, so it gets 4 MiB in place of the default limit of 1
  // MiB.
  const auto text = ReadFileText(Below(root, "/proc/cpuinfo"), 4U << 20U);
  const CpuInfo info = ParseCpuInfo(text.value_or(std::string()));
  const std::vector<LogicalCpu> cpus = LogicalCpus(root, info);
  const std::vector<ProcessorSocket> sockets =
      PopulatedProcessorSockets(ParseSmbiosTable(ReadSmbiosTable(root)));
  const std::string machine_name = KernelMachine(root);

  // The groups point into `cpus`, which must stay unchanged while they are in use. A group is
  // created by its first CPU, so it always has a front member.
  std::map<std::uint64_t, std::vector<const LogicalCpu*>> packages;
  for (const LogicalCpu& cpu : cpus) {
    packages[cpu.package].push_back(&cpu);
  }
  RecordList records;
  std::size_t socket_index = 0;
  for (const auto& entry : packages) {
    const std::vector<const LogicalCpu*>& members = entry.second;
    // Packages and sockets are paired by position: the second package in ascending order takes the
    // second populated socket. Packages beyond the socket list go without SMBIOS data.
    const ProcessorSocket* socket =
        socket_index < sockets.size() ? &sockets[socket_index] : nullptr;
    const LogicalCpu& first = *members.front();
    const auto block_found = info.processors.find(first.number);
    // Gives `block` something to refer to when cpuinfo has no processors, so the lookups below
    // need no null test.
    const CpuInfoBlock empty;
    const CpuInfoBlock& block =
        block_found == info.processors.end()
            ? (info.processors.empty() ? empty : info.processors.begin()->second)
            : block_found->second;

    // The sources are tried in order and the first hit stays: the names the kernel gives, then the
    // SMBIOS version, and last the ARM part table.
    std::optional<std::string> name = Field(block, "model name");
    if (!name) {
      name = Field(block, "cpu model");  // MIPS
    }
    if (!name) {
      name = Field(block, "cpu");  // PowerPC
    }
    if (!name && socket) {
      name = socket->version;
    }
    if (!name) {
      name = ArmCoreName(block);
    }

    // Stays 0 when no source below gives a usable speed.
    std::uint64_t max_mhz = 0;
    const std::filesystem::path cpufreq =
        Below(root, "/sys/devices/system/cpu") / ("cpu" + std::to_string(first.number)) / "cpufreq";
    if (const auto khz = ReadNumber(cpufreq / "cpuinfo_max_freq"); khz && *khz > 0) {
      // Rounds kHz to the nearest MHz: 3699600 becomes 3700100 / 1000 = 3700.
      max_mhz = (*khz + 500) / 1000;
    } else if (socket && socket->max_speed_mhz && *socket->max_speed_mhz != 0 &&
               *socket->max_speed_mhz != 0xFFFF) {
      max_mhz = *socket->max_speed_mhz;
    } else if (const auto mhz = Field(block, "cpu MHz")) {
      char* end = nullptr;
      const double value = std::strtod(mhz->c_str(), &end);
      // The first test makes sure that strtod read a number at all. The range rejects NaN and
      // keeps the value within what lround can return.
      if (end != mhz->c_str() && value > 0 && value < 1e7) {
        max_mhz = static_cast<std::uint64_t>(std::lround(value));
      }
    }

    // With two threads per core, eight CPUs give four distinct values and so four cores. A core
    // counts as enabled as soon as one of its threads is online.
    std::set<std::tuple<std::uint64_t, std::uint64_t>> cores;
    std::set<std::tuple<std::uint64_t, std::uint64_t>> enabled_cores;
    for (const LogicalCpu* cpu : members) {
      cores.insert(cpu->core);
      if (cpu->online) {
        enabled_cores.insert(cpu->core);
      }
    }

    PropertyRecord record;
    record.Text(schema::Processor::kDeviceID, "CPU" + std::to_string(records.size()))
        .TextOrNull(schema::Processor::kName, name)
        .TextOrNull(schema::Processor::kManufacturer, Field(block, "vendor_id"))
        .UInt32(schema::Processor::kMaxClockSpeed, ClampToUInt32(max_mhz))
        .UInt32(schema::Processor::kL2CacheSize, ClampToUInt32(PackageL2Kilobytes(root, members)))
        .UInt32(schema::Processor::kNumberOfLogicalProcessors, ClampToUInt32(members.size()))
        .UInt32(schema::Processor::kNumberOfCores, ClampToUInt32(cores.size()))
        .UInt32(schema::Processor::kNumberOfEnabledCore, ClampToUInt32(enabled_cores.size()))
        .UInt16(schema::Processor::kArchitecture,
                static_cast<std::uint16_t>(ProcessorArchitectureCode(machine_name)))
        // 2 is the model's "unknown" family.
        .UInt16(schema::Processor::kFamily,
                socket && socket->family ? *socket->family : std::uint16_t{2});
    records.push_back(std::move(record));
    ++socket_index;
  }
  return records;
}

}  // namespace orx::linux_impl
