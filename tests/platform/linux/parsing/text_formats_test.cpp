// The small formats the Linux sources parse: shell-style assignments, locale names and
// the SMBIOS table, including tables that end too early or hold garbage.
#include <gtest/gtest.h>

#include <random>

#include "platform/linux/parsing/locale_language.h"
#include "platform/linux/parsing/smbios_table.h"
#include "platform/linux/parsing/system_text.h"
#include "platform/linux/readers/system_files.h"
#include "platform/linux/readers/system_locale.h"
#include "tests/platform/linux/fixture_machine.h"

namespace orx::linux_impl {
namespace {

TEST(AssignedValue, ShellStyleFiles) {
  const std::string_view text =
      "# comment\n"
      "PRETTY_NAME=\"Example OS 1.0 \\\"Lts\\\"\"\n"
      "NAME='Single quoted'\n"
      "export LANG=de_DE.UTF-8 # trailing comment\n"
      "EMPTY=\n"
      "ID=first\n"
      "ID=second\n"
      "  SPACED=yes\n"
      "NAMEX=not-name\n";
  EXPECT_EQ(AssignedValue(text, "PRETTY_NAME"), "Example OS 1.0 \"Lts\"");
  EXPECT_EQ(AssignedValue(text, "NAME"), "Single quoted");
  EXPECT_EQ(AssignedValue(text, "LANG"), "de_DE.UTF-8");
  EXPECT_EQ(AssignedValue(text, "EMPTY"), "");  // assigned, but empty
  EXPECT_EQ(AssignedValue(text, "ID"), "second");
  EXPECT_EQ(AssignedValue(text, "SPACED"), "yes");
  EXPECT_EQ(AssignedValue(text, "MISSING"), std::nullopt);
}

TEST(LocaleLanguage, WindowsLanguageCodes) {
  const std::pair<std::string_view, std::uint32_t> cases[] = {
      {"en_US.UTF-8", 1033},
      {"de_DE.UTF-8", 1031},
      {"de_AT.UTF-8@euro", 3079},
      {"fr_CA", 3084},
      {"ja_JP.eucJP", 1041},
      {"zh_TW.UTF-8", 1028},
      {"pt_BR.UTF-8", 1046},
      {"es_ES.UTF-8", 3082},
      {"de_BE.UTF-8", 1031},  // main territory
      {"en", 1033},
      {"C", 0},
      {"C.UTF-8", 0},
      {"POSIX", 0},
      {"tlh_KL", 0},
      // Beyond the old hand-written table: scripts chosen by modifier, rarer languages.
      {"sr_RS", 10266},
      {"sr_RS@latin", 9242},
      {"kl_GL.UTF-8", 1135},
      {"no_NO", 1044},
      {"", 0},
  };
  for (const auto& [name, code] : cases) {
    EXPECT_EQ(LanguageCodeOfLocale(name), code) << name;
  }
  EXPECT_EQ(SystemLocaleName(testing::FixtureFolder("laptop")), "fr_CA.UTF-8");
  EXPECT_EQ(SystemLocaleName(testing::FixtureFolder("vm")), "C");
}

std::vector<std::uint8_t> DesktopTable() {
  const auto bytes =
      ReadFileText(testing::FixtureFolder("desktop") / "sys/firmware/dmi/tables/DMI");
  EXPECT_TRUE(bytes.has_value());
  return {bytes->begin(), bytes->end()};
}

TEST(SmbiosTable, WalksStructuresAndStrings) {
  const auto table = DesktopTable();
  const auto structures = ParseSmbiosTable(table);
  ASSERT_EQ(structures.size(), 5U);
  EXPECT_EQ(structures[0].Type(), 4);
  EXPECT_EQ(structures[1].String(0x10), "DIMM 0");
  EXPECT_EQ(structures[1].String(0x1A), "EXM16G3200CL16");  // padding trimmed
  EXPECT_EQ(structures[2].String(0x17), std::nullopt);      // string index 0: none
  EXPECT_EQ(structures[1].Word(0x200), std::nullopt);       // beyond the structure
  EXPECT_EQ(structures[4].Type(), 127);
  const auto sockets = PopulatedProcessorSockets(structures);
  ASSERT_EQ(sockets.size(), 1U);
  EXPECT_EQ(sockets[0].family, 0x6B);
  EXPECT_EQ(sockets[0].max_speed_mhz, 4850);
}

TEST(SmbiosTable, EveryTruncationEndsAtTheLastWholeStructure) {
  const auto table = DesktopTable();
  const std::size_t whole = ParseSmbiosTable(table).size();
  std::size_t previous = 0;
  for (std::size_t length = 0; length <= table.size(); ++length) {
    // A copy of exactly `length` bytes, so that reading past it is caught by the sanitizer.
    const std::vector<std::uint8_t> cut(table.begin(), table.begin() + static_cast<long>(length));
    const auto structures = ParseSmbiosTable(cut);
    EXPECT_GE(structures.size(), previous);
    EXPECT_LE(structures.size(), whole);
    previous = structures.size();
    for (const MemoryDevice& module : InstalledMemoryDevices(structures)) {
      EXPECT_TRUE(module.capacity_bytes.has_value());
    }
  }
  EXPECT_EQ(previous, whole);
}

TEST(SmbiosTable, GarbageNeverReadsOutOfBounds) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> garbage(static_cast<std::size_t>(round));
    for (auto& b : garbage) {
      b = static_cast<std::uint8_t>(byte(random));
    }
    // Mostly memory devices, so that their decoding gets garbage too.
    if (garbage.size() > 1) {
      garbage[0] = 17;
    }
    const auto structures = ParseSmbiosTable(garbage);
    (void)InstalledMemoryDevices(structures);
    (void)PopulatedProcessorSockets(structures);
  }
  // A header that claims less than its own size ends the walk.
  const std::vector<std::uint8_t> short_header = {17, 2, 0, 0, 0, 0};
  EXPECT_TRUE(ParseSmbiosTable(short_header).empty());
  // Strings without their terminating zeros end the walk before that structure.
  const std::vector<std::uint8_t> unterminated = {1, 4, 0, 0, 0, 0, 2, 4, 1, 0, 'a', 'b'};
  EXPECT_EQ(ParseSmbiosTable(unterminated).size(), 1U);
}

TEST(MemoryDevices, SizeEncodings) {
  // Type 17 with only the size word and the device locator set.
  const auto module = [](std::uint16_t size, std::uint32_t extended) {
    std::vector<std::uint8_t> s(0x22, 0);
    s[0] = 17;
    s[1] = 0x22;
    s[0x0C] = static_cast<std::uint8_t>(size & 0xFF);
    s[0x0D] = static_cast<std::uint8_t>(size >> 8U);
    for (int i = 0; i < 4; ++i) {
      s[0x1C + i] = static_cast<std::uint8_t>(extended >> (8U * static_cast<unsigned>(i)));
    }
    s.push_back(0);
    s.push_back(0);
    return s;
  };
  struct Case {
    std::uint16_t size;
    std::uint32_t extended;
    std::optional<std::uint64_t> bytes;
  };
  const Case cases[] = {
      {8192, 0, 8192ULL << 20U},         // MiB
      {0x8000 | 512, 0, 512ULL << 10U},  // KiB
      {0x7FFF, 65536, 65536ULL << 20U},  // extended, MiB
      {0xFFFF, 0, std::nullopt},         // present, size unknown
  };
  for (const Case& c : cases) {
    const auto table = module(c.size, c.extended);
    const auto modules = InstalledMemoryDevices(ParseSmbiosTable(table));
    ASSERT_EQ(modules.size(), 1U) << c.size;
    EXPECT_EQ(modules[0].capacity_bytes, c.bytes) << c.size;
    EXPECT_EQ(modules[0].device_locator, std::nullopt);
  }
  EXPECT_TRUE(InstalledMemoryDevices(ParseSmbiosTable(module(0, 0))).empty());
}

}  // namespace
}  // namespace orx::linux_impl
