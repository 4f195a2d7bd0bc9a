// One reader per management class. Each builds the class's instances from the files
// below the machine's root and never fails: what cannot be read becomes a null or
// missing property, and a class without a source has no instances.
#ifndef ORX_PLATFORM_LINUX_READERS_CLASS_READERS_H
#define ORX_PLATFORM_LINUX_READERS_CLASS_READERS_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/linux_machine.h"
#include "platform/linux/parsing/property_record.h"

namespace orx::linux_impl {

using RecordList = std::vector<PropertyRecord>;

[[nodiscard]] RecordList ReadOperatingSystem(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadComputerSystem(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadBios(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadPhysicalMemory(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadProcessors(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadDiskDrives(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadLogicalDisks(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadEncryptableVolumes(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadKeyboards(const LinuxMachine& machine);
[[nodiscard]] RecordList ReadLivePatches(const LinuxMachine& machine);

// The kernel's machine name (uname -m), such as x86_64 or aarch64.
[[nodiscard]] std::string KernelMachine(const std::filesystem::path& root);
// Windows' processor architecture code of a kernel machine name: 0 x86, 1 MIPS, 2 Alpha,
// 3 PowerPC, 5 ARM, 6 Itanium, 9 x64, 12 ARM64; 0xFFFF for anything else.
[[nodiscard]] std::uint32_t ProcessorArchitectureCode(std::string_view machine);

// The management model's date text (yyyymmddHHMMSS.mmmmmmsUUU) of a DMI date
// (MM/DD/YYYY or MM/DD/YY); text of another shape is passed on as it is.
[[nodiscard]] std::string ManagementDateOfDmiDate(std::string_view date);

// The SMBIOS table's bytes; empty without firmware tables or without the right to read them.
[[nodiscard]] std::vector<std::uint8_t> ReadSmbiosTable(const std::filesystem::path& root);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_READERS_CLASS_READERS_H
