// The checks' decisions on their own, without an engine or a report: for each record and
// requirement the code, the reason that names the object and the rule, and whether the
// requirement was missed or could not be judged.
#include "checks/check_decisions.h"

#include <gtest/gtest.h>

#include "base/wide_text.h"
#include "support/fake_machine.h"

namespace orx {
namespace {

// The kind defaults to kNotMet, and passing rows keep that default too, so an outcome without a
// failure must also carry kNotMet.
struct Expected {
  ResultCode code;
  std::u16string reason;
  FailureKind kind = FailureKind::kNotMet;
};

// Compares code, reason and kind for every row, passing ones included, which therefore must have
// an empty reason. The reasons are converted to UTF-8 so that a mismatch prints as readable text.
// The row number is the only clue to which table entry failed.
void ExpectOutcome(const CheckOutcome& outcome, const Expected& expected, int row) {
  EXPECT_EQ(outcome.code, expected.code) << "row " << row;
  EXPECT_EQ(WideToUtf8(outcome.reason), WideToUtf8(expected.reason)) << "row " << row;
  EXPECT_EQ(outcome.kind, expected.kind) << "row " << row;
}

// Code 18 is the pass; 20, 21 and 22 stand for build, architecture and language. Bounds are
// inclusive, so 19045 passes a maximum of 19045. They compare as numbers, not as text: 9600 is
// below 10240 although it would sort after it. Only the leading number of a build counts, so
// "6.1.0-27-amd64" is 6 and falls below 7, while "unknown" has no number and passes both bounds.
// Empty bounds, an empty architecture and an empty language list are not applied.
TEST(JudgeOs, NamesTheBoundTheArchitectureOrTheLanguage) {
  const struct {
    std::u16string build, min, max, architecture;
    std::uint32_t language;
    std::u16string languages;
    Expected expected;
  } rows[] = {
      {u"19045", u"10240", u"19045", u"64-bit", 1033, u"1033", {18, u""}},
      {u"19046",
       u"10240",
       u"19045",
       u"64-bit",
       1033,
       u"1033",
       {20, u"build \"19046\" above the maximum 19045"}},
      {u"9600", u"10240", u"", u"64-bit", 0, u"", {20, u"build \"9600\" below the minimum 10240"}},
      {u"6.1.0-27-amd64",
       u"7",
       u"",
       u"",
       0,
       u"",
       {20, u"build \"6.1.0-27-amd64\" below the minimum 7"}},
      {u"unknown", u"4", u"99", u"", 0, u"", {18, u""}},
      {u"19045",
       u"",
       u"",
       u"ARM",
       0,
       u"",
       {21, u"architecture \"ARM\" names neither 32 nor 64 bits"}},
      {u"",
       u"",
       u"",
       u"",
       1031,
       u"1033,2057",
       {22, u"language 1031 not in the supported languages \"1033,2057\""}},
      {u"", u"", u"", u"", 33, u"1033", {18, u""}},  // 33 occurs inside 1033
  };
  int row = 0;
  for (const auto& r : rows) {
    // Both records are built anew for each row, so no value from an earlier row can decide a later
    // one.
    OsInfo os;
    os.BuildNumber = r.build;
    os.OSArchitecture = r.architecture;
    os.OSLanguage = r.language;
    PrecheckConfig config;
    config.BuilMinSupport = r.min;
    config.BuilMaxSupport = r.max;
    config.LanguageSupport = r.languages;
    ExpectOutcome(JudgeOs(os, config), r.expected, row++);
  }
}

TEST(JudgeSystemBiosCpu, NameTheValueAndTheList) {
  PrecheckConfig config;
  config.RAMMinSizeSupported = u"8589934592";
  ComputerSystemInfo system;
  system.TotalPhysicalMemory = 4294967296;
  // 4294967296 is half of the required 8589934592, and the reason must give both as bytes and in
  // GiB.
  ExpectOutcome(
      JudgeSystem(system, config),
      {29,
       u"physical memory 4294967296 bytes (4.0 GiB) below the minimum 8589934592 bytes (8.0 GiB)"},
      0);
  config.RAMMinSizeSupported = u"lots";  // not a number: not applied
  ExpectOutcome(JudgeSystem(system, config), {27, u""}, 1);

  BiosInfo bios;
  bios.Manufacturer = u"Phoenix";
  bios.SerialNumber = u"SER1";
  // The manufacturer is looked for inside the list's text, not the other way round, so "Phoenix"
  // matches this longer entry.
  config.BiosVendorException = u"Phoenix Technologies";
  // Both exception lists match now, yet the expected code is 25: the vendor is judged before the
  // serial number.
  config.BiosSerialException = u"SER1";
  ExpectOutcome(JudgeBios(bios, config),
                {25, u"BIOS manufacturer \"Phoenix\" on the vendor exception list"}, 2);
  // With the vendor list empty the same BIOS gets past the first rule, and the serial number
  // decides with code 26.
  config.BiosVendorException.clear();
  ExpectOutcome(JudgeBios(bios, config),
                {26, u"BIOS serial number \"SER1\" on the serial exception list"}, 3);

  // The codes do not follow from the architecture number by a fixed offset: 3 gives 34, but 5
  // gives 35. The other four values pass with code 30.
  const std::pair<std::uint32_t, Expected> cpus[] = {
      {1, {32, u"processor architecture 1 (MIPS) is not supported"}},
      {2, {33, u"processor architecture 2 (Alpha) is not supported"}},
      {3, {34, u"processor architecture 3 (PowerPC) is not supported"}},
      {5, {35, u"processor architecture 5 (ARM) is not supported"}},
      {0, {30, u""}},
      {4, {30, u""}},
      {9, {30, u""}},
      {12, {30, u""}},
  };
  // Starting at 10 keeps these rows apart from rows 0 to 3 above in a failure message.
  int row = 10;
  for (const auto& [architecture, expected] : cpus) {
    ProcessorInfo cpu;
    cpu.Architecture = architecture;
    ExpectOutcome(JudgeCpu(cpu), expected, row++);
  }
}

// Free space must lie strictly above the minimum: with a minimum of 1000, 1001 bytes pass and 1000
// fail with code 49. The last row breaks two rules at once and still gets a single code, 50, while
// its reason lists both, joined by a semicolon.
TEST(JudgeVolume, NamesTheVolumeAndEveryRuleItBreaks) {
  PrecheckConfig config;
  config.FSSupported = u"NTFS,FAT32";
  config.MinSize = u"1000";
  // The protection value is 0, 1 or 2 in the rows below, and only 1 counts as encryption being on.
  const auto volume = [](std::u16string caption, std::u16string file_system, std::int64_t free,
                         std::uint32_t protection) {
    LogicalDiskInfo info;
    info.Caption = std::move(caption);
    info.FileSystem = std::move(file_system);
    info.FreeSpace = free;
    info.BitLockerProtectionStatus = protection;
    return info;
  };
  const struct {
    LogicalDiskInfo volume;
    Expected expected;
  } rows[] = {
      {volume(u"C:", u"NTFS", 1001, 0), {46, u""}},
      {volume(u"C:", u"NTFS", 1000, 0),
       {49, u"volume \"C:\": free space 1000 bytes not above the minimum 1000 bytes"}},
      {volume(u"D:", u"NTFS", 0, 0), {46, u""}},     // only the system volume is measured
      {volume(u"C:", u"NTFS", 5000, 2), {46, u""}},  // undetermined protection passes
      {volume(u"D:", u"ReFS", 0, 1),
       {50,
        u"volume \"D:\": file system \"ReFS\" not among the supported \"NTFS,FAT32\"; "
        u"volume encryption (BitLocker) is on"}},
  };
  int row = 0;
  for (const auto& r : rows) {
    // The last argument names the system volume. It is C: for all rows, which is why D: passes
    // with no free space at all.
    ExpectOutcome(JudgeVolume(r.volume, config, u"C:"), r.expected, row++);
  }
}

// Code 39 is the pass. A disk that breaks several rules gets one code and a reason listing each of
// them: the small disk gets 43 for its size, with the bad status added to the text. An unread
// sector 0 gives code 5, and the kind is kNotDetermined only if nothing else is wrong.
TEST(JudgeDisk, ListsEveryRuleAndTellsAnUnreadSectorApart) {
  PrecheckConfig config;
  config.HDDModelException = u"OLD DISK 80GB";
  config.HDDMinSizeSupported = u"100000000000";
  const auto disk = [](std::u16string model, std::int64_t size, std::u16string status,
                       bool microsoft_code, bool read) {
    DiskDriveInfo info;
    info.Model = std::move(model);
    info.Size = size;
    // The sector count feeds the wear rule: 500000000000 bytes make 976562500 sectors of 512
    // bytes, a tenth of which is 97656250.
    info.TotalSectors = size / 512;
    info.Status = std::move(status);
    // An unread disk gets an empty buffer and no boot signature, so MbrRead is what tells it from
    // a disk whose sector 0 was read and found wanting.
    info.Mbr = read ? testing::BootSector(microsoft_code) : SectorBuffer{};
    info.MbrRead = read;
    info.HasBootSignature = read;
    return info;
  };
  // The three values are whether the machine boots by UEFI, whether the product's own client is
  // installed, and the number of remapped sectors. UEFI makes sector 0 irrelevant: other boot code
  // and an unread sector both pass. The installed client turns code 44 into 67.
  const DiskSurroundings legacy{false, false, 0};
  const DiskSurroundings uefi{true, false, 0};
  const DiskSurroundings own_client{false, true, 0};
  // 100000000 remapped sectors exceed the tenth of 97656250, so this disk fails with code 68
  // although its boot sector and status are fine.
  const DiskSurroundings worn{true, false, 100000000};
  const struct {
    DiskDriveInfo disk;
    DiskSurroundings surroundings;
    Expected expected;
  } rows[] = {
      {disk(u"NEW DISK", 500000000000, u"OK", true, true), legacy, {39, u""}},
      {disk(u"OLD DISK", 500000000000, u"OK", true, true),
       legacy,
       {41, u"model on the exception list"}},
      {disk(u"SMALL", 80000000000, u"Pred Fail", true, true),
       legacy,
       {43,
        u"size 80000000000 bytes (74.5 GiB) below the minimum 100000000000 bytes (93.1 GiB); "
        u"status \"Pred Fail\" "
        u"is not OK (the drive's own verdict)"}},
      {disk(u"NEW DISK", 500000000000, u"OK", false, true),
       legacy,
       {44, u"other boot code in sector 0"}},
      {disk(u"NEW DISK", 500000000000, u"OK", false, true),
       own_client,
       {67, u"other boot code in sector 0, and the product's own client is installed"}},
      {disk(u"NEW DISK", 500000000000, u"OK", false, true), uefi, {39, u""}},
      {disk(u"NEW DISK", 500000000000, u"OK", true, true),
       worn,
       {68, u"100000000 remapped sectors, more than 10 % of 976562500 sectors"}},
      // Nothing else wrong: the disk could not be judged, which a second run with rights
      // can settle.
      {disk(u"NEW DISK", 500000000000, u"OK", true, false),
       legacy,
       {5, u"sector 0 could not be read", FailureKind::kNotDetermined}},
      {disk(u"NEW DISK", 500000000000, u"OK", true, false), uefi, {39, u""}},
      // Something else is wrong as well: the requirement is missed whatever sector 0 holds.
      {disk(u"OLD DISK", 500000000000, u"OK", true, false),
       legacy,
       {5, u"model on the exception list; sector 0 could not be read"}},
  };
  int row = 0;
  for (const auto& r : rows) {
    ExpectOutcome(JudgeDisk(r.disk, config, r.surroundings), r.expected, row++);
  }
  // DiskName joins the number, the device and the quoted model; without a model, the comma and the
  // quotes go too.
  DiskDriveInfo named;
  named.DeviceID = u"/dev/sdb";
  named.Model = u"EXAMPLE SSD";
  EXPECT_EQ(WideToUtf8(DiskName(2, named)), "disk 2 (/dev/sdb, \"EXAMPLE SSD\")");
  named.Model.clear();
  EXPECT_EQ(WideToUtf8(DiskName(1, named)), "disk 1 (/dev/sdb)");
}

TEST(JudgeHotfixesAndSoftware, NameTheListedEntry) {
  PrecheckConfig config;
  config.KbException = u"KB3033929,KB4012212";
  // The first hotfix is not on the list, so the search has to go on to the second, and the reason
  // names that one.
  ExpectOutcome(JudgeHotfixes({u"KB1", u"KB4012212"}, config),
                {55, u"hotfix \"KB4012212\" on the exception list"}, 0);
  config.ThirdPartyException = u"Secure Vault";
  // The second program is not on the list; the word in its name is enough for code 58. The third
  // name contains the same word but must give 67, so recognising the product's own client takes
  // precedence over the general encryption rule.
  const std::pair<std::u16string, Expected> programs[] = {
      {u"Secure Vault",
       {58, u"program \"Secure Vault\" on the exception list (3rdPartyException)"}},
      {u"Disk Encryption Pro",
       {58, u"program \"Disk Encryption Pro\" names an encryption product"}},
      {u"Corvane Volume Encryption 1.2",
       {67, u"program \"Corvane Volume Encryption 1.2\" is the product's own client"}},
      {u"Editor", {56, u""}},
  };
  int row = 1;
  for (const auto& [name, expected] : programs) {
    // Each program is judged in a list of its own, with the same version and publisher fields, so
    // only its name can decide the outcome.
    ExpectOutcome(JudgeInstalledSoftware({SoftwareEntry{name, u"1", u"x"}}, config), expected,
                  row++);
  }
}

}  // namespace
}  // namespace orx
