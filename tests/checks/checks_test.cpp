// The decisions of the checks, each against a small inventory set up by hand.
#include <gtest/gtest.h>

#include "checks/check_decisions.h"
#include "checks/precheck_engine.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

// Fixture that gives each test its own engine, a recording window and a program folder to write
// the report into. A test fills Inventory and Config by hand, so no scan takes place, then calls
// Run and reads the returned code, the window lines and the report.
class CheckTest : public testing::ProgramFolderTest {
 protected:
  // The configuration file has to exist before the engine does, because the engine reads it while
  // it is being constructed. It is empty so that a test meets only the requirements it sets
  // itself.
  CheckTest() { dir.Write("OrxConfig.ini", ""); }
  // Builds the engine on the first call and returns the same one afterwards. Inventory,
  // requirements, warnings and the open report therefore carry over from one Run to the next
  // within a test, and a test that needs a fresh start has to clear them itself.
  PrecheckEngine& Engine() {
    if (!engine_) {
      engine_ = std::make_unique<PrecheckEngine>(Services());
      // The screen skips lines that have no control, so without these three pointers the checks
      // would still run but the window would record nothing.
      engine_->Screen.HeadingLine = &window.Text(ControlId::kHeadingLine);
      engine_->Screen.DetailsText = &window.Text(ControlId::kDetailsText);
      engine_->Screen.ResultLine = &window.Text(ControlId::kResultLine);
    }
    return *engine_;
  }
  // One check on the engine's inventory and requirements, writing to its report and screen.
  ResultCode Run(ScanCheck check) { return check(Engine().Inputs(), Engine().Presenter()); }
  // Uses at(), which throws for a control without an entry, so a wrong identifier does not pass as
  // an empty line.
  std::u16string Line(ControlId id) { return window.lines.at(id).text; }

  // Declared before the engine because members are destroyed in reverse order: the engine holds
  // pointers into this window and has to go first.
  testing::RecordingWindow window;
  std::unique_ptr<PrecheckEngine> engine_;
};

// One row for CheckOs: the build with its lower and upper bound, the architecture, the language
// with the list it is looked up in, and the code that must come back. 18 is a pass, 20 a build
// outside the range, 21 a refused architecture and 22 a language that is not in the list.
struct OsCase {
  std::u16string build;
  std::u16string min;
  std::u16string max;
  std::u16string architecture;
  std::uint32_t language;
  std::u16string languages;
  ResultCode expected;
};

class OsCheck : public CheckTest, public ::testing::WithParamInterface<OsCase> {};

// Sets each field that a row describes, so a row never depends on a default of the engine. The
// requirements are given as text, just as they come from the file, which leaves their conversion
// to numbers to the check.
TEST_P(OsCheck, Decides) {
  const OsCase& c = GetParam();
  Engine().Inventory.Os.BuildNumber = c.build;
  Engine().Config.BuilMinSupport = c.min;
  Engine().Config.BuilMaxSupport = c.max;
  Engine().Inventory.Os.OSArchitecture = c.architecture;
  Engine().Inventory.Os.OSLanguage = c.language;
  Engine().Config.LanguageSupport = c.languages;
  EXPECT_EQ(Run(&CheckOs), c.expected);
}

// Builds compare as numbers, not as text: 9600 is below 10240 and gives 20, although as text it
// would sort after it. Rows with empty bounds switch the range off so that the architecture or the
// language can decide, as for 1031, which does not occur in "1033,2057" and gives 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, OsCheck,
    ::testing::Values(
        OsCase{u"19045", u"10240", u"19045", u"64-bit", 1033, u"1033", 18},  // equal to max
        OsCase{u"10240", u"10240", u"19045", u"64-bit", 1033, u"1033", 18},  // equal to min
        OsCase{u"19046", u"10240", u"19045", u"64-bit", 1033, u"1033", 20},
        OsCase{u"9600", u"10240", u"", u"64-bit", 0, u"", 20},
        OsCase{u"99999", u"", u"", u"64-bit", 0, u"", 18},        // no range configured
        OsCase{u"", u"10240", u"19045", u"64-bit", 0, u"", 18},   // no build to judge
        OsCase{u"500", u"", u"19045", u"", 0, u"", 18},           // only a maximum: minimum 0
        OsCase{u"22621", u"10240", u"", u"", 0, u"", 18},         // empty maximum: no upper limit
        OsCase{u"6.1.0-27-amd64", u"4", u"99", u"", 0, u"", 18},  // kernel release: 6
        OsCase{u"6.1.0", u"7", u"99", u"", 0, u"", 20},
        OsCase{u"unknown", u"4", u"99", u"", 0, u"", 18},        // not a number: not judged
        OsCase{u"19045", u"ten", u"nineteen", u"", 0, u"", 18},  // bounds not numbers: none
        OsCase{u"19045", u"", u"99999999999", u"", 0, u"", 18},  // beyond 32 bits: clamped
        OsCase{u"19045", u"", u"", u"x86 Family 6", 0, u"", 21},
        OsCase{u"19045", u"", u"", u"32-bit", 0, u"", 18},
        OsCase{u"19045", u"1", u"2", u"ARM", 0, u"", 20},  // the build test comes first
        OsCase{u"", u"", u"", u"", 33, u"1033", 18},       // 33 occurs inside 1033
        OsCase{u"", u"", u"", u"", 1031, u"1033,2057", 22},
        OsCase{u"", u"", u"", u"", 0, u"1033", 18}));

// The code a check returns and the failure text it leaves in the report are separate results:
// closing the report suppresses the text but must not change the verdict.
TEST_F(CheckTest, FailureDetailIsSetOnlyWhenTheReportIsOpen) {
  Engine().Inventory.Processor.Architecture = 5;
  EXPECT_EQ(Run(&CheckCpu), result::kCpuArm);
  // The number in the text is the code that the check returned, here 35.
  EXPECT_EQ(Engine().Report.FailureDetail, u"CPU Test FAIL With Error Code: 35");
  EXPECT_EQ(Line(ControlId::kResultLine), u"");

  // The text of the first failure is cleared before the report is closed. Otherwise the old text
  // would still be there and the test for an empty one could not tell whether the second run wrote
  // anything.
  Engine().Report.FailureDetail.clear();
  Engine().Report.File.Close();
  Engine().Inventory.Processor.Architecture = 1;
  EXPECT_EQ(Run(&CheckCpu), result::kCpuMips);
  EXPECT_TRUE(Engine().Report.FailureDetail.empty());
  // The report is still closed here, so these values also show that a pass does not need an open
  // report.
  for (const std::uint32_t architecture : {0U, 4U, 6U, 9U, 12U}) {
    Engine().Inventory.Processor.Architecture = architecture;
    EXPECT_EQ(Run(&CheckCpu), result::kCpuPass) << architecture;
  }
}

// A stop request does not skip a check entirely. Each check first writes its section to the
// report, then notices the request, clears the status lines and returns kStopped without a
// verdict.
TEST_F(CheckTest, StopAfterTheReportSectionClearsTheLinesAndReturns66) {
  // Set once and left set, so each check in the loop starts with the request already pending.
  Engine().StopRequested = true;
  for (const ScanCheck check :
       {&CheckOs, &CheckSystem, &CheckBios, &CheckCpu, &CheckKeyboard, &CheckVolumes,
        &CheckHardDisks, &CheckRam, &CheckHotfixes, &CheckInstalledSoftware}) {
    // Puts a leftover text on the line before each run; finding it empty afterwards proves that
    // this very check cleared it.
    window.Text(ControlId::kHeadingLine).SetText(u"old");
    EXPECT_EQ(Run(check), result::kStopped);
    EXPECT_EQ(Line(ControlId::kHeadingLine), u"");
  }
  // Every section still reached the report.
  const std::string report = testing::ReadBytes(ReportPath());
  // The file is read while the engine still has it open, so the sections must already have reached
  // the disk by the time the checks return.
  for (const char* heading :
       {"OS Details...", "System Details...", "BIOS Details...", "CPU Details...",
        "Keybord Details...", "Volume Details...", "Hard Disk Details...", "RAM Details...",
        "Hotfix Details...", "Installed Software Details..."}) {
    EXPECT_NE(report.find(heading), std::string::npos) << heading;
  }
}

// 27 is a pass and 29 too little memory. Memory equal to the minimum passes, and one byte less,
// 8589934591, fails. A size of 0 counts as unknown and is not judged. The minimum may have a
// leading blank, a plus sign and trailing text; "lots" holds no number and sets no minimum, while
// a number too large for 64 bits still acts as a minimum that 8589934592 does not reach.
TEST_F(CheckTest, SystemMemoryMinimum) {
  const struct {
    std::int64_t memory;
    std::u16string minimum;
    ResultCode expected;
  } cases[] = {{8589934592, u"8589934592", 27},
               {8589934591, u"8589934592", 29},
               {0, u"8589934592", 27},
               {8589934592, u"", 27},
               {4294967296, u" +8589934592 bytes", 29},
               {8589934592, u"lots", 27},
               {8589934592, u"99999999999999999999", 29}};
  for (const auto& c : cases) {
    // Both sides of the comparison are replaced in each round, because the engine is shared by all
    // the rows.
    Engine().Inventory.ComputerSystem.TotalPhysicalMemory = c.memory;
    Engine().Config.RAMMinSizeSupported = c.minimum;
    EXPECT_EQ(Run(&CheckSystem), c.expected) << c.memory;
  }
}

// Walks through the BIOS rules in order of precedence by removing one match at a time: first the
// vendor, then the serial number, then the warning, which does not fail the check.
TEST_F(CheckTest, BiosListsAndTheBootLoaderWarning) {
  // References into the engine, so each change below is seen by the next Run.
  BiosInfo& bios = Engine().Inventory.Bios;
  PrecheckConfig& config = Engine().Config;
  bios.Manufacturer = u"Phoenix";
  bios.SerialNumber = u"SER1";
  config.BiosVendorException = u"Phoenix Technologies";  // a part of a listed name counts
  config.BiosSerialException = u"SER1";
  config.UEFIBOOTLoaderWarning = u"SER1";
  // Vendor and serial number are both listed at this point, and the code for the vendor is the one
  // returned.
  EXPECT_EQ(Run(&CheckBios), result::kBiosVendorListed);
  // The lower-case entry no longer matches "Phoenix", since case counts, and that lets the serial
  // number decide.
  config.BiosVendorException = u"phoenix";
  EXPECT_EQ(Run(&CheckBios), result::kBiosSerialListed);
  EXPECT_TRUE(Engine().Report.Warnings.empty());  // a serial in both lists: no warning
  // The serial number is now only in the warning list, so the check passes and leaves a warning
  // behind.
  config.BiosSerialException.clear();
  EXPECT_EQ(Run(&CheckBios), result::kBiosPass);
  EXPECT_EQ(Engine().Report.Warnings, u"\r\nUefi BootLoader Warning: SER1\n");
  EXPECT_EQ(Line(ControlId::kResultLine), u"BIOS Test PASS...       ");
  // An empty text occurs inside any list, so a missing serial number has to be skipped explicitly
  // or it would raise a warning against "SER1".
  bios.SerialNumber.clear();
  Engine().Report.Warnings.clear();
  EXPECT_EQ(Run(&CheckBios), result::kBiosPass);
  EXPECT_TRUE(Engine().Report.Warnings.empty());
}

// Builds a volume from the fields that the volume rules look at. The default protection status of
// 0 passes, so a test names it only when it matters.
LogicalDiskInfo Volume(std::u16string caption, std::u16string file_system, std::int64_t free,
                       std::uint32_t protection = 0) {
  LogicalDiskInfo volume;
  volume.Caption = std::move(caption);
  volume.FileSystem = std::move(file_system);
  volume.FreeSpace = free;
  volume.BitLockerProtectionStatus = protection;
  return volume;
}

// The screen and the report differ on purpose: the screen keeps the first failing volume in view,
// while the report goes on to describe the volumes after it.
TEST_F(CheckTest, VolumesStopAtTheFirstFailureOnScreenButReportThemAll) {
  Engine().Config.FSSupported = u"NTFS/FAT32/exFAT";
  Engine().Config.MinSize = u"1000";
  Engine().Inventory.Os.SystemDrive = u"C:";
  // C: passes with 1001 bytes against a minimum of 1000, and D: fails because ReFS is not in the
  // list. E: would pass, since FAT occurs inside FAT32 and only the system volume needs free
  // space, so the failure can come only from D:.
  Engine().Inventory.LogicalDisks = {Volume(u"C:", u"NTFS", 1001), Volume(u"D:", u"ReFS", 0),
                                     Volume(u"E:", u"FAT", 0)};
  Engine().Inventory.LogicalDiskCount = 3;
  EXPECT_EQ(Run(&CheckVolumes), result::kFileSystemUnsupported);
  // Still names D:, so nothing about E: has overwritten the result.
  EXPECT_EQ(Line(ControlId::kResultLine), u"Volume Test Fail for Drive: D:");
  EXPECT_EQ(Engine().Report.FailureDetail, u"Volume Test Fail on Drive D:Error Code: 48");
  EXPECT_EQ(pauser.pauses.size(), 1U);  // after C: only
  const std::string report = testing::ReadBytes(ReportPath());
  // The report file has its own wording, "Error: 48", where the failure detail says "Error Code:
  // 48". Code that looks for one of them will not find the other.
  EXPECT_NE(report.find("Volume Test Fail on Drive D:Error: 48"), std::string::npos);
  EXPECT_NE(report.find("VolumeDriveLetter           :\tE:"), std::string::npos);
}

// 46 is a pass, 48 an unsupported file system, 49 too little free space and 50 a protected volume.
// Free space has to exceed the minimum, so exactly 1000 fails. The last row breaks all three rules
// at once and returns 50, so the order of the rules is part of the result.
TEST_F(CheckTest, VolumeRules) {
  const struct {
    LogicalDiskInfo volume;
    std::u16string system_drive;
    ResultCode expected;
  } cases[] = {
      {Volume(u"C:", u"NTFS", 1000), u"C:", 49},  // free space equal to the minimum
      {Volume(u"D:", u"NTFS", 0), u"C:", 46},     // only the system volume is measured
      {Volume(u"C:", u"NTFS", 0), u"c:", 46},     // captions compare exactly
      {Volume(u"C:", u"", 5000), u"C:", 46},      // an empty file system occurs anywhere
      {Volume(u"C:", u"ntfs", 5000), u"C:", 48},
      {Volume(u"C:", u"NTFS", 5000, 2), u"C:", 46},  // undetermined protection passes
      {Volume(u"C:", u"ReFS", 0, 1), u"C:", 50},     // the last matching rule wins
  };
  Engine().Config.FSSupported = u"NTFS,FAT32";
  Engine().Config.MinSize = u"1000";
  for (const auto& c : cases) {
    Engine().Inventory.Os.SystemDrive = c.system_drive;
    // LogicalDiskCount is not set here, yet the volume is judged: the verdict follows the vector
    // and not the separate count.
    Engine().Inventory.LogicalDisks = {c.volume};
    EXPECT_EQ(Run(&CheckVolumes), c.expected) << static_cast<int>(c.expected);
  }
}

// Fills all letters from A: to Z: and breaks only the last volume, so the failure can be found
// only if no fixed limit cuts the list short.
TEST_F(CheckTest, AnyNumberOfVolumesIsJudged) {
  for (int i = 0; i < 26; ++i) {
    Engine().Inventory.LogicalDisks.push_back(
        Volume(std::u16string{static_cast<char16_t>(u'A' + i), u':'}, u"NTFS", 1 << 20));
  }
  Engine().Inventory.LogicalDisks.back().FileSystem = u"ReFS";
  Engine().Config.FSSupported = u"NTFS";
  EXPECT_EQ(Run(&CheckVolumes), result::kFileSystemUnsupported);
  EXPECT_EQ(Line(ControlId::kResultLine), u"Volume Test Fail for Drive: Z:");
}

// Builds a disk with consistent parts: the boot signature flag agrees with the bytes of the boot
// sector, and the sector counts as read. A test that needs an inconsistent disk changes the field
// afterwards.
DiskDriveInfo Disk(std::u16string model, std::int64_t size, std::u16string status,
                   bool microsoft_code, bool signature) {
  DiskDriveInfo disk;
  disk.Model = std::move(model);
  disk.Size = size;
  // Whole sectors of 512 bytes, rounded down, so the size of 1 used in several tests gives 0
  // sectors.
  disk.TotalSectors = size / 512;
  disk.Status = std::move(status);
  disk.Mbr = testing::BootSector(microsoft_code, signature);
  disk.MbrRead = true;
  disk.HasBootSignature = signature;
  return disk;
}

// Unlike the volume check, this one goes on after a failing disk, shows a result for each disk and
// returns the code of the last failure.
TEST_F(CheckTest, HardDiskRulesAndTheLastFailureWins) {
  PrecheckConfig& config = Engine().Config;
  config.HDDModelException = u"OLD DISK 80GB, BAD SERIES";
  config.HDDMinSizeSupported = u"100000000000";
  SystemInventory& inventory = Engine().Inventory;
  // Disk 1 fails because its model occurs inside the listed "OLD DISK 80GB", disk 2 passes, and
  // disk 3 fails because 80000000000 is below the minimum of 100000000000. The code of disk 3
  // replaces that of disk 1.
  inventory.DiskDrives = {Disk(u"OLD DISK", 500000000000, u"OK", true, true),
                          Disk(u"NEW DISK", 500000000000, u"OK", true, true),
                          Disk(u"SMALL", 80000000000, u"OK", true, true)};
  inventory.DiskDriveCount = 3;
  EXPECT_EQ(Run(&CheckHardDisks), result::kDiskTooSmall);
  EXPECT_EQ(Line(ControlId::kHeadingLine), u"Hard Disk Details...\t\t\t\t\t\tDisc Count: 3");
  EXPECT_EQ(Line(ControlId::kResultLine), u"Hard Disk Test Fail for Disk: 3");
  const auto& results = window.lines.at(ControlId::kResultLine).history;
  // Compares only the last three entries, since the line may have been written before. The
  // subtraction needs a history of at least three entries.
  EXPECT_EQ(std::vector<std::u16string>(results.end() - 3, results.end()),
            (std::vector<std::u16string>{u"Hard Disk Test Fail for Disk: 1",
                                         u"Hard Disk Test PASS for Disk: 2",
                                         u"Hard Disk Test Fail for Disk: 3"}));

  // One disk failing several rules keeps the code of the last rule that matched.
  inventory.DiskDrives = {Disk(u"OLD DISK", 1, u"Degraded", false, true)};
  // This disk breaks the model, size, status and boot code rules together, and the boot code is
  // judged last of these.
  EXPECT_EQ(Run(&CheckHardDisks), result::kNonMicrosoftMbr);
  // The same disk with the client among the installed software: that finding now takes the place
  // of the boot code result.
  inventory.InstalledSoftware = {SoftwareEntry{u"Corvane Volume Encryption 1.2.2.1", u"", u""}};
  EXPECT_EQ(Run(&CheckHardDisks), result::kClientAlreadyInstalled);
  inventory.Bios.IsUefi = true;  // the boot code does not matter under UEFI
  // The client is still in the software list, but under UEFI neither it nor the boot code decides,
  // and the code falls back to the status, which outranks model and size.
  EXPECT_EQ(Run(&CheckHardDisks), result::kDiskStatusNotOk);
  // The empty model would occur inside any exception list, so the pass below also shows that a
  // disk without a model name is not held against the list.
  inventory.DiskDrives = {Disk(u"", 1, u"OK", false, false)};  // no signature: no MBR rule
  // A disk of size 1 would fail under any minimum above 1, so the pass proves that this one was
  // not applied.
  config.HDDMinSizeSupported = u"12345678901234567890";        // 20 characters: no size rule
  EXPECT_EQ(Run(&CheckHardDisks), result::kHardDiskPass);
  // Without disks there is nothing to fail: the check passes and the heading still gives the count
  // as 0.
  inventory.DiskDrives.clear();
  inventory.DiskDriveCount = 0;
  EXPECT_EQ(Run(&CheckHardDisks), result::kHardDiskPass);
  EXPECT_EQ(Line(ControlId::kHeadingLine), u"Hard Disk Details...\t\t\t\t\t\tDisc Count: 0");
}

// A sector that could not be read must not pass as a disk without boot code when the machine
// starts through it.
TEST_F(CheckTest, AnUnreadSectorZeroFailsUnderALegacyBiosOnly) {
  SystemInventory& inventory = Engine().Inventory;
  // What a scan without the rights to open the disk sees: zeros, no boot signature.
  DiskDriveInfo unread = Disk(u"DISK", 1, u"OK", false, false);
  // Only this flag tells the check that the zeros are a failed read and not the real content of
  // the sector.
  unread.MbrRead = false;
  // The first disk is in order, so the failure and the number 2 in the messages belong to the
  // unread one.
  inventory.DiskDrives = {Disk(u"DISK", 1, u"OK", true, true), unread};
  inventory.DiskDriveCount = 2;
  EXPECT_EQ(Run(&CheckHardDisks), result::kMbrUnreadable);
  EXPECT_EQ(Line(ControlId::kResultLine), u"Hard Disk Test Fail for Disk: 2");
  EXPECT_NE(Report().find("Hard Disk Test FAIL for disk: 2, Error: 5"), std::string::npos);
  // The same inventory passes now, because sector zero does not decide under UEFI.
  inventory.Bios.IsUefi = true;
  EXPECT_EQ(Run(&CheckHardDisks), result::kHardDiskPass);
}

// 39 is a pass and 68 too many bad sectors. 100 of 1000 is exactly ten percent and passes, while
// 101 fails. With a total of 0 there is no share to work out: no bad sectors pass and a single one
// fails.
TEST_F(CheckTest, BadSectorShareAboveTenPercentFails) {
  const struct {
    std::int64_t total;
    std::uint16_t reallocated;
    ResultCode expected;
  } cases[] = {{1000, 100, 39}, {1000, 101, 68}, {0, 0, 39}, {0, 1, 68}};
  for (const auto& c : cases) {
    // The count comes from the drive's SMART page, where attribute 5 holds it, and not from the
    // inventory. The page therefore has to be in place before each Run.
    machine.drives.drives[0].smart = testing::SmartPage({{5, c.reallocated}, {9, 10}});
    DiskDriveInfo disk = Disk(u"D", 1, u"OK", true, true);
    // Overrides the total that the helper derived from the size of 1, which would be 0.
    disk.TotalSectors = c.total;
    Engine().Inventory.DiskDrives = {disk};
    EXPECT_EQ(Run(&CheckHardDisks), c.expected) << c.total << " " << c.reallocated;
  }
}

// 53 is a pass and 55 a listed hotfix. The identifier is looked up as text inside the list, so the
// shorter KB401 is found within KB4012212, while the lower-case form is not. An empty identifier
// is skipped, although an empty text would occur anywhere.
TEST_F(CheckTest, HotfixListMatchesInsideItemsAndCaseMatters) {
  Engine().Config.KbException = u"KB3033929,KB4012212";
  const struct {
    std::u16string id;
    ResultCode expected;
  } cases[] = {{u"KB4012212", 55}, {u"KB401", 55}, {u"kb4012212", 53}, {u"", 53}};
  for (const auto& c : cases) {
    // Neither KB1 nor KB9 occurs in the list, so the identifier in the middle alone decides the
    // row.
    Engine().Inventory.HotFixIDs = {u"KB1", c.id, u"KB9"};
    Engine().Inventory.HotfixCount = 3;
    EXPECT_EQ(Run(&CheckHotfixes), c.expected) << std::string(c.id.begin(), c.id.end());
  }
  Engine().Inventory.HotFixIDs = {u"KB1", u"KB4012212"};
  EXPECT_EQ(Run(&CheckHotfixes), result::kHotfixListed);
  EXPECT_EQ(Line(ControlId::kDetailsText),
            u"Exception Hot Fix Found Installed .. \t\t Hotfix: KB4012212");
  // A listed hotfix is announced on the details line, and the result line stays empty.
  EXPECT_EQ(Line(ControlId::kResultLine), u"");
  EXPECT_EQ(Engine().Report.FailureDetail, u"Exception Hot Fix Found Installed   KB4012212");
}

// 56 is a pass, 58 other encryption software and 67 the client itself. A name containing
// "Encryption" or "ENCRYPTION" fails without being in any list, but the mixed spelling
// "EnCryption" does not. The client's own name contains the word too, so it has to be recognised
// before that rule applies.
TEST_F(CheckTest, InstalledSoftwareRules) {
  Engine().Config.ThirdPartyException = u"Disk Lock Pro,Secure Vault";
  Engine().Config.ThirdPartyWarning = u"Backup Tool";
  const struct {
    std::u16string name;
    ResultCode expected;
  } cases[] = {{u"Disk Encryption Suite", 58},
               {u"Disk EnCryption Suite", 56},
               {u"DISK ENCRYPTION", 58},
               {u"Corvane Volume Encryption 1.2.2.1", 67},
               {u"Secure Vault", 58},
               {u"Secure Vault Pro", 56},  // a longer name does not occur in the list
               {u"Backup Tool", 56}};
  for (const auto& c : cases) {
    // The first entry raises a warning in every row, which shows that a later failure does not
    // discard warnings already given.
    Engine().Inventory.InstalledSoftware = {SoftwareEntry{u"Backup Tool", u"1", u"x"},
                                            SoftwareEntry{c.name, u"1", u"x"}};
    Engine().Report.Warnings.clear();
    EXPECT_EQ(Run(&CheckInstalledSoftware), c.expected)
        << std::string(c.name.begin(), c.name.end());
    // Searching backwards from position 0 tests only whether the text begins this way. An exact
    // comparison would fail for the last row, where the second entry adds a warning of its own.
    EXPECT_EQ(Engine().Report.Warnings.rfind(u"\r\nThird Party Software Warning: Backup Tool\n", 0),
              0U);
  }
  EXPECT_EQ(Line(ControlId::kResultLine), u"");  // a pass leaves it empty
  Engine().Inventory.InstalledSoftware = {SoftwareEntry{u"Secure Vault", u"1", u"x"}};
  EXPECT_EQ(Run(&CheckInstalledSoftware), 58);
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"\r\n\nSoftware Check Test Fail with Software: Secure Vault");
  EXPECT_EQ(Engine().Report.FailureDetail,
            u"Software Check Test Fail with Software:   Secure Vault");
}

// The Listed flag controls what is shown, not what is judged: an unlisted package can still fail
// the check, and then it is named on the screen and in the report.
TEST_F(CheckTest, SoftwareThatIsNotListedIsStillJudged) {
  // A package that came along as a dependency: not in the list, but never unseen.
  Engine().Config.ThirdPartyException = u"Secure Vault";
  SoftwareEntry dependency{u"Secure Vault", u"2", u"x"};
  dependency.Listed = false;
  Engine().Inventory.InstalledSoftware = {SoftwareEntry{u"Editor", u"1", u"x"}, dependency};
  // Counts only the listed entry although the vector holds two, so a check that trusted this
  // number would miss the dependency.
  Engine().Inventory.InstalledSoftwareCount = 1;
  EXPECT_EQ(Run(&CheckInstalledSoftware), result::kThirdPartyEncryption);
  EXPECT_EQ(Line(ControlId::kResultLine),
            u"\r\n\nSoftware Check Test Fail with Software: Secure Vault");
  // Kept as a copy, because the second run below adds to the same report file.
  const std::string report = Report();
  EXPECT_NE(report.find("\tEditor\r\n"), std::string::npos);
  EXPECT_NE(report.find("\tSecure Vault\r\n"), std::string::npos);

  // Without a match it stays out of the report and off the screen.
  Engine().Config.ThirdPartyException.clear();
  // The history keeps growing across runs, so the second run is measured from this size.
  const std::size_t shown = window.lines.at(ControlId::kDetailsText).history.size();
  EXPECT_EQ(Run(&CheckInstalledSoftware), result::kSoftwarePass);
  EXPECT_EQ(window.lines.at(ControlId::kDetailsText).history.size(), shown + 2);  // clear, Editor
  EXPECT_EQ(Report().find("\tSecure Vault\r\n"), report.find("\tSecure Vault\r\n"));
}

// The heading gives the number of programs and, when the software source describes its selection,
// adds that description in brackets.
TEST_F(CheckTest, TheHeadingSaysWhichSoftwareIsListed) {
  Engine().Inventory.InstalledSoftware = {SoftwareEntry{u"Editor", u"1", u"x"}};
  Engine().Inventory.InstalledSoftwareCount = 1;
  EXPECT_EQ(Run(&CheckInstalledSoftware), result::kSoftwarePass);
  EXPECT_EQ(Line(ControlId::kHeadingLine),
            u"Installed Software Details...\t\t\t\t\t\tNumber of Software Installed: 1");
  // Changed after the engine was built and used, and the second run still shows it, so the check
  // asks for the description each time.
  machine.software.description = u"packages installed on purpose";
  EXPECT_EQ(Run(&CheckInstalledSoftware), result::kSoftwarePass);
  EXPECT_EQ(Line(ControlId::kHeadingLine),
            u"Installed Software Details...\t\t\t\t\t\tNumber of Software Installed: 1 "
            u"(packages installed on purpose)");
}

// The judgement is a plain function of identifiers and requirements, with no engine or screen. The
// order of the installed identifiers decides, not that of the list: KB4012212 at index 2 wins,
// although KB3033929 comes first in the exception list. The empty identifier at index 1 is passed
// over.
TEST(HotfixVerdict, TheFirstListedIdentifierDecides) {
  PrecheckConfig config;
  config.KbException = u"KB3033929,KB4012212";
  const std::vector<std::u16string> ids{u"KB1", u"", u"KB4012212", u"KB3033929"};
  const HotfixVerdict verdict = JudgeHotfixes(ids, config);
  EXPECT_EQ(verdict.code, result::kHotfixListed);
  EXPECT_EQ(verdict.listed, 2U);
  // With an empty exception list nothing is listed, and the index is absent rather than some
  // number that could be taken for a position.
  config.KbException.clear();
  EXPECT_EQ(JudgeHotfixes(ids, config).code, result::kHotfixPass);
  EXPECT_FALSE(JudgeHotfixes(ids, config).listed.has_value());
}

// Entries are judged in order up to the first that fails. Secure Vault is in both lists and fails
// without also being warned about.
TEST(SoftwareVerdict, WarningsBeforeTheDecidingEntryOnlyAndTheExceptionListBeforeTheWarnings) {
  PrecheckConfig config;
  config.ThirdPartyException = u"Secure Vault";
  config.ThirdPartyWarning = u"Backup Tool,Secure Vault";
  // Turns a list of names into software entries; version and the remaining text are fillers, since
  // only the name matters to these rules.
  const auto names = [](std::initializer_list<const char16_t*> list) {
    std::vector<SoftwareEntry> software;
    for (const char16_t* name : list) {
      software.push_back(SoftwareEntry{name, u"1", u"x"});
    }
    return software;
  };
  // Positions count from 0. In the first row index 1 decides, so the warning at index 0 is kept
  // and the Backup Tool at index 2 is never reached. In the second row nothing fails, and the
  // warnings at 1 and 3 are both collected. No deciding entry is expressed as an empty optional.
  const struct {
    std::vector<SoftwareEntry> software;
    ResultCode code;
    std::optional<std::size_t> deciding;
    std::vector<std::size_t> warned;
  } cases[] = {
      {names({u"Backup Tool", u"Secure Vault", u"Backup Tool"}), 58, 1, {0}},
      {names({u"", u"Backup Tool", u"Editor", u"Backup Tool"}), 56, std::nullopt, {1, 3}},
      {names({u"Backup Tool", u"Corvane Volume Encryption 1.2", u"Disk Encryption"}), 67, 1, {0}},
      {names({}), 56, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    const SoftwareVerdict verdict = JudgeInstalledSoftware(c.software, config);
    EXPECT_EQ(verdict.code, c.code) << c.software.size();
    EXPECT_EQ(verdict.deciding, c.deciding) << c.software.size();
    EXPECT_EQ(verdict.warned, c.warned) << c.software.size();
  }
}

}  // namespace
}  // namespace orx
