// The system-describing classes read from the fixture machines: operating system,
// computer system, BIOS, processors, memory modules, keyboard and live patches.
#include <gtest/gtest.h>

#include "platform/linux/readers/class_readers.h"
#include "platform/linux/services/linux_management_records.h"
#include "tests/platform/linux/fixture_machine.h"

namespace orx::linux_impl {
namespace {

using testing::FixtureMachine;
using testing::Show;

const PropertyRecord& Only(const RecordList& records) {
  EXPECT_EQ(records.size(), 1U);
  return records.front();
}

std::string Architecture64() { return sizeof(void*) == 8 ? "\"64-bit\"" : "\"32-bit\""; }

TEST(OperatingSystemRecord, DesktopWithSeparateEfiPartition) {
  const auto records = ReadOperatingSystem(FixtureMachine("desktop"));
  const PropertyRecord& os = Only(records);
  EXPECT_EQ(Show(os, u"Caption"), "\"Ubuntu 24.04.1 LTS\"");
  EXPECT_EQ(Show(os, u"CSDVersion"), "(null)");
  EXPECT_EQ(Show(os, u"BuildNumber"), "\"6.8.0-45-generic\"");
  EXPECT_EQ(Show(os, u"Version"), "\"24.04\"");
  EXPECT_EQ(Show(os, u"SerialNumber"), "\"5f0c3a1e9b2d4c6f8a7e1d2c3b4a5f60\"");
  EXPECT_EQ(Show(os, u"Locale"), "\"de_DE.UTF-8\"");
  EXPECT_EQ(Show(os, u"OSArchitecture"), "\"64-bit\"");
  EXPECT_EQ(Show(os, u"OSLanguage"), "1031");
  EXPECT_EQ(Show(os, u"SystemDevice"), "\"/dev/nvme0n1p2\"");
  EXPECT_EQ(Show(os, u"BootDevice"), "\"/dev/nvme0n1p1\"");
  EXPECT_EQ(Show(os, u"SystemDirectory"), "\"/usr/bin\"");
  EXPECT_EQ(Show(os, u"SystemDrive"), "\"/\"");
  EXPECT_EQ(Show(os, u"PAEEnabled"), "true");
}

TEST(OperatingSystemRecord, OtherMachines) {
  struct Case {
    const char* machine;
    std::string caption, version, locale, language, system_device, boot_device, pae;
  };
  const Case cases[] = {
      // Root on btrfs inside LUKS on LVM: the mapping's name, as findmnt shows it.
      {"laptop", "\"Fedora Linux 40 (Workstation Edition)\"", "\"40\"", "\"fr_CA.UTF-8\"", "3084",
       "\"/dev/mapper/luks-root\"", "\"/dev/nvme0n1p2\"", "false"},
      // No locale configured, root mounted as /dev/root.
      {"vm", "\"Alpine Linux v3.20\"", "\"3.20.3\"", "\"C\"", "0", "\"/dev/vda1\"", "\"/dev/vda1\"",
       "true"},
      // os-release without VERSION_ID.
      {"arm-board", "\"Arch Linux ARM\"", "(null)", "\"en_GB.UTF-8\"", "2057", "\"/dev/mmcblk0p2\"",
       "\"/dev/mmcblk0p1\"", "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    const auto records = ReadOperatingSystem(FixtureMachine(c.machine));
    const PropertyRecord& os = Only(records);
    EXPECT_EQ(Show(os, u"Caption"), c.caption);
    EXPECT_EQ(Show(os, u"Version"), c.version);
    EXPECT_EQ(Show(os, u"Locale"), c.locale);
    EXPECT_EQ(Show(os, u"OSLanguage"), c.language);
    EXPECT_EQ(Show(os, u"SystemDevice"), c.system_device);
    EXPECT_EQ(Show(os, u"BootDevice"), c.boot_device);
    EXPECT_EQ(Show(os, u"PAEEnabled"), c.pae);
  }
  // An empty machine-id gives no serial; a kernel without /proc/sys/kernel/arch is
  // taken to be the one the program was built for.
  const auto vm = ReadOperatingSystem(FixtureMachine("vm"));
  EXPECT_EQ(Show(vm.front(), u"SerialNumber"), "(null)");
  EXPECT_EQ(Show(vm.front(), u"OSArchitecture"), Architecture64());
}

TEST(ComputerSystemRecord, IdentityNameDomainAndMemory) {
  struct Case {
    const char* machine;
    std::string system_type, manufacturer, model, name, domain, memory;
  };
  const Case cases[] = {
      // Domain from the /etc/hosts line that names this host fully.
      {"desktop", "\"x64-based PC\"", "\"Example Computer Corp.\"", "\"EX-Desk 500\"", "\"desk01\"",
       "\"corp.example.com\"", "\"33554432000\""},
      // A fully qualified kernel host name.
      {"laptop", "\"x64-based PC\"", "\"Example Laptops\"", "\"ExampleBook 14 Gen 2\"",
       "\"lap-42\"", "\"example.org\"", "\"16492851200\""},
      // No DMI: maker and model unknown.
      {"vm", "\"x64-based PC\"", "(null)", "(null)", "\"alpine-vm\"", "\"\"", "\"2078732288\""},
      // No DMI, but the device tree names the board; host name from /etc/hostname.
      {"arm-board", "\"ARM64-based PC\"", "\"exampleboards\"", "\"Example Boards EXB-3 Model A\"",
       "\"exb3\"", "\"\"", "\"3973197824\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    const auto records = ReadComputerSystem(FixtureMachine(c.machine));
    const PropertyRecord& system = Only(records);
    EXPECT_EQ(Show(system, u"SystemType"), c.system_type);
    EXPECT_EQ(Show(system, u"Manufacturer"), c.manufacturer);
    EXPECT_EQ(Show(system, u"Model"), c.model);
    EXPECT_EQ(Show(system, u"Name"), c.name);
    EXPECT_EQ(Show(system, u"Domain"), c.domain);
    EXPECT_EQ(Show(system, u"TotalPhysicalMemory"), c.memory);
  }
}

TEST(BiosRecord, DmiIdentityWithDatesInTheManagementForm) {
  const auto desktop = ReadBios(FixtureMachine("desktop"));
  EXPECT_EQ(Show(Only(desktop), u"Manufacturer"), "\"Example Megatrends Inc.\"");
  EXPECT_EQ(Show(Only(desktop), u"Version"), "\"2.17.1246\"");
  EXPECT_EQ(Show(Only(desktop), u"SerialNumber"), "\"DSK-0042-7788\"");
  EXPECT_EQ(Show(Only(desktop), u"ReleaseDate"), "\"20230314000000.000000+000\"");

  // Serial readable by root only (absent here), and a two-digit year.
  const auto laptop = ReadBios(FixtureMachine("laptop"));
  EXPECT_EQ(Show(Only(laptop), u"SerialNumber"), "(null)");
  EXPECT_EQ(Show(Only(laptop), u"Version"), "\"N32ET86W (1.62 )\"");
  EXPECT_EQ(Show(Only(laptop), u"ReleaseDate"), "\"20231102000000.000000+000\"");

  // Without DMI the one instance is still there, with nothing known.
  const auto vm = ReadBios(FixtureMachine("vm"));
  EXPECT_EQ(Show(Only(vm), u"Manufacturer"), "(null)");
  EXPECT_EQ(Show(Only(vm), u"ReleaseDate"), "(null)");
}

TEST(BiosRecord, DateConversion) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"03/14/2023", "20230314000000.000000+000"},
      {"11/02/23", "20231102000000.000000+000"},
      {"01/05/99", "19990105000000.000000+000"},
      {" 1/5/2020\n", "20200105000000.000000+000"},
      {"2023-03-14", "2023-03-14"},
      {"13/01/2023", "13/01/2023"},
      {"03/14/2023x", "03/14/2023x"},
      {"", ""},
  };
  for (const auto& [dmi, expected] : cases) {
    EXPECT_EQ(ManagementDateOfDmiDate(dmi), expected) << dmi;
  }
}

TEST(ProcessorRecord, PackagesCoresCachesAndClock) {
  struct Case {
    const char* machine;
    std::string name, max_clock, l2, logical, cores, enabled, architecture, family;
  };
  const Case cases[] = {
      // cpufreq's maximum; L2 per core counted once per core; family from SMBIOS.
      {"desktop", "\"Example Ryzen 7 5800X 8-Core Processor\"", "4850", "1024", "4", "2", "2", "9",
       "107"},
      // Two of four threads offline: one core left enabled; no SMBIOS: family unknown (2).
      {"laptop", "\"11th Gen Example Core i5-1135G7 @ 2.40GHz\"", "4200", "2560", "4", "2", "1",
       "9", "2"},
      // No CPU folders in sysfs: counts from /proc/cpuinfo, clock from its cpu MHz.
      {"vm", "\"QEMU Virtual CPU version 2.5+\"", "2400", "0", "2", "2", "2", "9", "2"},
      // arm64 names only the core's part number; a package id of -1 is one package.
      {"arm-board", "\"ARM Cortex-A55\"", "1992", "0", "4", "4", "4", "12", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    const auto records = ReadProcessors(FixtureMachine(c.machine));
    const PropertyRecord& cpu = Only(records);
    EXPECT_EQ(Show(cpu, u"Name"), c.name);
    EXPECT_EQ(Show(cpu, u"MaxClockSpeed"), c.max_clock);
    EXPECT_EQ(Show(cpu, u"L2CacheSize"), c.l2);
    EXPECT_EQ(Show(cpu, u"NumberOfLogicalProcessors"), c.logical);
    EXPECT_EQ(Show(cpu, u"NumberOfCores"), c.cores);
    EXPECT_EQ(Show(cpu, u"NumberOfEnabledCore"), c.enabled);
    EXPECT_EQ(Show(cpu, u"Architecture"), c.architecture);
    EXPECT_EQ(Show(cpu, u"Family"), c.family);
  }
}

TEST(ProcessorRecord, ArchitectureCodes) {
  const std::pair<std::string_view, std::uint32_t> cases[] = {
      {"x86_64", 9},  {"i686", 0},   {"i386", 0}, {"aarch64", 12},     {"armv7l", 5}, {"armv6l", 5},
      {"ppc64le", 3}, {"mips64", 1}, {"ia64", 6}, {"riscv64", 0xFFFF}, {"", 0xFFFF},
  };
  for (const auto& [machine, code] : cases) {
    EXPECT_EQ(ProcessorArchitectureCode(machine), code) << machine;
  }
}

TEST(PhysicalMemoryRecord, PopulatedSlotsOfTheSmbiosTable) {
  const auto modules = ReadPhysicalMemory(FixtureMachine("desktop"));
  ASSERT_EQ(modules.size(), 2U);  // the empty slot between them is left out
  EXPECT_EQ(Show(modules[0], u"Capacity"), "\"17179869184\"");
  EXPECT_EQ(Show(modules[0], u"DeviceLocator"), "\"DIMM 0\"");
  EXPECT_EQ(Show(modules[0], u"PartNumber"), "\"EXM16G3200CL16\"");
  // 32 GiB and more: the extended size field.
  EXPECT_EQ(Show(modules[1], u"Capacity"), "\"34359738368\"");
  EXPECT_EQ(Show(modules[1], u"DeviceLocator"), "\"DIMM 2\"");
  // Without the table (not root, or no SMBIOS) there are no modules.
  EXPECT_TRUE(ReadPhysicalMemory(FixtureMachine("laptop")).empty());
}

TEST(KeyboardRecord, FirstRealKeyboardAndTheConfiguredLayout) {
  struct Case {
    const char* machine;
    std::string caption, layout;
  };
  const Case cases[] = {
      {"desktop", "\"Example USB Keyboard\"", "\"de\""},         // power button passed over
      {"laptop", "\"AT Translated Set 2 keyboard\"", "\"ca\""},  // X11 before the console map
      {"arm-board", "\"Example USB Keyboard\"", "\"uk\""},       // the console map alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    const auto records = ReadKeyboards(FixtureMachine(c.machine));
    EXPECT_EQ(Show(Only(records), u"Caption"), c.caption);
    EXPECT_EQ(Show(Only(records), u"Layout"), c.layout);
  }
  EXPECT_TRUE(ReadKeyboards(FixtureMachine("vm")).empty());
}

TEST(QuickFixEngineeringRecord, EnabledLivePatchesOnly) {
  const auto patches = ReadLivePatches(FixtureMachine("desktop"));
  ASSERT_EQ(patches.size(), 1U);
  EXPECT_EQ(Show(patches[0], u"HotFixID"), "\"livepatch_cve_2024_1086\"");
  EXPECT_NE(Show(patches[0], u"Description"), "\"\"");
  EXPECT_TRUE(ReadLivePatches(FixtureMachine("vm")).empty());
}

TEST(LinuxManagementRecords, NamespacesAndClassNames) {
  LinuxManagementRecords source(FixtureMachine("laptop"));
  ConnectStep step = ConnectStep::kConnected;
  EXPECT_EQ(source.Connect(u"root\\default", step), nullptr);
  EXPECT_EQ(step, ConnectStep::kNamespaceFailed);

  auto cimv2 = source.Connect(u"ROOT\\CIMV2", step);
  ASSERT_NE(cimv2, nullptr);
  EXPECT_EQ(step, ConnectStep::kConnected);
  int instances = 0;
  cimv2->EnumerateClass(u"win32_operatingsystem", [&](const ManagementInstance& os) {
    ++instances;
    EXPECT_EQ(Show(os, u"caption"), "\"Fedora Linux 40 (Workstation Edition)\"");
    EXPECT_EQ(Show(os, u"NoSuchProperty"), "(missing)");
  });
  EXPECT_EQ(instances, 1);
  // The volume class lives in its own namespace only.
  cimv2->EnumerateClass(u"Win32_EncryptableVolume",
                        [&](const ManagementInstance&) { ++instances; });
  cimv2->EnumerateClass(u"Win32_Service", [&](const ManagementInstance&) { ++instances; });
  EXPECT_EQ(instances, 1);

  auto encryption = source.Connect(u"root\\CIMV2\\Security\\MicrosoftVolumeEncryption", step);
  ASSERT_NE(encryption, nullptr);
  encryption->EnumerateClass(u"Win32_EncryptableVolume",
                             [&](const ManagementInstance&) { ++instances; });
  EXPECT_EQ(instances, 4);  // "/", "/boot" and "/boot/efi"
}

TEST(LinuxManagementRecords, AMachineWithNothingReadableStillAnswers) {
  LinuxManagementRecords source(FixtureMachine("no-such-machine"));
  ConnectStep step = ConnectStep::kConnected;
  auto session = source.Connect(u"root\\cimv2", step);
  ASSERT_NE(session, nullptr);
  std::map<std::u16string, int> counts;
  for (const std::u16string_view name :
       {u"Win32_OperatingSystem", u"Win32_BIOS", u"Win32_ComputerSystem", u"Win32_Processor",
        u"Win32_DiskDrive", u"Win32_LogicalDisk", u"Win32_PhysicalMemory",
        u"Win32_QuickFixEngineering", u"Win32_Keyboard"}) {
    session->EnumerateClass(name, [&](const ManagementInstance& record) {
      ++counts[std::u16string(name)];
      EXPECT_NE(Show(record, u"Caption"), "");
    });
  }
  // The single-instance classes keep their instance with defaults; lists are empty.
  EXPECT_EQ(counts,
            (std::map<std::u16string, int>{
                {u"Win32_OperatingSystem", 1}, {u"Win32_BIOS", 1}, {u"Win32_ComputerSystem", 1}}));
}

}  // namespace
}  // namespace orx::linux_impl
