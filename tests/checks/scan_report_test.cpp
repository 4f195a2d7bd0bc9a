// Whole reports, byte for byte, for a passing scan and for one failure of each check that
// can fail. The expected sections are written out here from the report's line shapes; the
// writer's LF to CR LF translation is applied to them once, at the end.
#include <gtest/gtest.h>

#include <string>

#include "checks/precheck_engine.h"
#include "support/engine_fixture.h"
#include "support/utf8_locale.h"

namespace orx {
namespace {

// Every LF gains a CR, whatever stands before it, so the "\r\n" that opens many report lines
// becomes "\r\r\n" on disk, and "\n\n" becomes "\r\n\r\n". Call it once on the fully joined text:
// a second pass would add another CR to each line end.
std::string OnDisk(std::string text) {
  std::string bytes;
  for (const char c : text) {
    if (c == '\n') {
      bytes += "\r\n";
    } else {
      bytes.push_back(c);
    }
  }
  return bytes;
}

// Each message has its own "\r\n" in front and "\n" behind, so two neighbours are parted by
// "\n\r\n". The block comes before every section, which means that a check's failure never
// shortens it.
const std::string kCollection =
    "\r\nCollecting System Information\n"
    "\r\nCollecting BIOS Information\n"
    "\r\nCollecting OS Information\n"
    "\r\nCollecting CPU Information\n"
    "\r\nCollecting Hard Disk Information\n"
    "\r\nCollecting Logical Disk Information\n"
    "\r\nCollecting RAM Information\n"
    "\r\nCollecting Keyboard Information\n"
    "\r\nCollecting HotFix Information\n"
    "\r\nCollecting Installed Software Information\n";

// The degree sign is written as its two UTF-8 bytes, C2 B0. The literal is broken after \xB0
// because a hex escape takes in every hex digit that follows, and the "C" of the unit would
// otherwise become part of it. The spaces after the model belong to the expected bytes;
// HardDiskSection has the same model without them.
const std::string kSmart =
    "\r\nHard Disk Smart Data \n"
    "\r\t\r\n\n\t Hard Disk Model\t\t\t:\tEXAMPLE SSD 500GB                       "
    "\r\n\t Hard Disk FirmWare\t\t:\t1B2QEXM7"
    "\r\n\t Hard Disk Temperature\t\t:\t38 \xC2\xB0"
    "C\r\n\t Hard Disk Total Power On Hours\t:\t1234(Remaining Hours : 42566)"
    "\r\n\t Bad Sector Remapped Count\t:\t0\n";

// The details are the same for a pass and a failure; just the verdict line differs, so a failing
// check is expected to have listed everything first. This section opens with "\n\n" alone, while
// the others have a further "\r\n" before their title.
std::string OsSection(const std::string& verdict) {
  return "\n\nOS Details...\n"
         "\tInstalled OS      :\tMicrosoft Windows 10 Pro\n"
         "\tBuild             :\t19045\n"
         "\tVersion           :\t10.0.19045\n"
         "\tSerial            :\t00330-80000-00000-AA123\n"
         "\tLocale            :\t0409\n"
         "\tOSArchitecture    :\t64-bit\n"
         "\tOSLanguage        :\t1033\n"
         "\tBootDevice        :\t\\Device\\HarddiskVolume1\n"
         "\tSystemDevice      :\t\\Device\\HarddiskVolume2\n"
         "\tSystemDirectory   :\tC:\\Windows\\system32\n"
         "\tSystemDrive       :\tC:\n"
         "\tPAEEnabled        :\t1\n"
         "\r\n\n" +
         verdict + "\n";
}

// PhysicalMemory is 8 * 1024^3 = 8589934592 bytes. SystemFailure sets its minimum one byte above
// this value, so the two have to be changed together.
std::string SystemSection(const std::string& verdict) {
  return "\n\n\r\nSystem Details...\n\n"
         "\tSystemType    :\tx64-based PC\n"
         "\tManufacturer  :\tExample Computers\n"
         "\tModel         :\tOffice 7000\n"
         "\tComputerName  :\tTESTPC\n"
         "\tDomain        :\tWORKGROUP\n"
         "\tPhysicalMemory:\t8589934592\n"
         "\r\n\n" +
         verdict + "\n";
}

// The vendor and serial printed here are the values that BiosFailure and the warnings test name in
// their requirements files. The narrower BIOSTYPE label is part of the expected bytes.
std::string BiosSection(const std::string& verdict) {
  return "\n\n\r\nBIOS Details...\n\n"
         "\tBiosVendor        :\tPhoenix Ltd.\n"
         "\tBiosVersion       :\tDELL   - 1072009\n"
         "\tBiosSerial        :\t5CG1234XYZ\n"
         "\tBiosReleaseDate   :\t20210414000000.000000+000\n"
         "\tBIOSTYPE      :\tLEGACY BIOS\n"
         "\r\n\n" +
         verdict + "\n";
}

// The architecture is a parameter because CpuFailure changes the machine itself, and the changed
// value shows up in the details as well as in the verdict. The passing machine has 9, the failing
// one 5.
std::string CpuSection(const std::string& architecture, const std::string& verdict) {
  return "\n\n\r\nCPU Details...\n\n"
         "\tCPU                 :\tExample CPU @ 3.00GHz\n"
         "\tCpuSpeed            :\t3000\n"
         "\tCacheSize           :\t1024\n"
         "\tLogicalProcessor    :\t8\n"
         "\tArchitecture        :\t" +
         architecture +
         "\n"
         "\tFamily              :\t198\n"
         "\tNumberOfCores       :\t4\n"
         "\tNumberOfEnabledCore :\t4\n"
         "\r\n\n" +
         verdict + "\n";
}

// The verdict is built in, since no test here makes the keyboard check fail. The spelling of the
// title has to stay as it is: the comparison is byte for byte.
const std::string kKeyboardSection =
    "\n\n\r\nKeybord Details...\n"
    "\tKeyboard          :\tEnhanced (101- or 102-key)\n"
    "\tLayout            :\t00000409\n"
    "\r\n\nKeyboard Test PASS...        \n";

// The label spellings and column widths are compared too. A failing verdict names the drive and
// runs straight into the code, as in "C:Error: 48", with nothing between them.
std::string VolumeSection(const std::string& verdict) {
  return "\n\n\r\nVolume Details...\n"
         "\tNumber of Volumes           :\t1\n"
         "\tVolumeDriveLetter           :\tC:\n"
         "\tVolumeFileSystem            :\tNTFS\n"
         "\tVolumeSerialNumber          :\tA1B2C3D4\n"
         "\tVollumeFreeSpace            :\t214748364800\n"
         "\tVolumeSize                  :\t499512242176\n"
         "\tVolumeDirty                 :\t0\n"
         "\tBitLockerProtectionStatus   :\t0\n"
         "\r\n\n" +
         verdict + "\n";
}

// Gives the dump of one 512-byte sector, eight bytes or sixteen hex digits to a line, which makes
// 64 lines.
std::string MbrDump() {
  // The standard boot code's first four bytes, zeros, and the boot signature.
  std::string dump = "\t ----------------MBR-----------\n\t33c08ed000000000";
  // The first and last lines are written by hand, so the loop adds the 62 between them: 1 + 62 + 1
  // = 64.
  for (int line = 1; line < 63; ++line) {
    dump += "\n\t0000000000000000";
  }
  // The signature 55 aa takes the last two of the 512 bytes, offsets 510 and 511, and so ends the
  // final line.
  dump += "\n\t00000000000055aa";
  return dump + "\n\n\t ----------------MBR END -----------\n\n";
}

// The sector dump stands between the details and the verdict, and it is expected even when the
// disk is refused. Unlike the other sections this one ends with two line feeds. Size and
// TotalSectors agree at 512 bytes a sector: 976768065 * 512 = 500105249280.
std::string HardDiskSection(const std::string& verdict) {
  return "\n\n\r\nHard Disk Details...\n"
         "\tNumber Of Hard Disk :\t1\n"
         "\tDiskModel           :\tEXAMPLE SSD 500GB\n"
         "\tDiskVendor          :\t\n"
         "\tDiskSize            :\t\n"
         "\tDiskType            :\t\n"
         "\tCompressionMethod   :\t\n"
         "\tDeviceID            :\t\\\\.\\PHYSICALDRIVE0\n"
         "\tFirmwareRevision    :\t1B2QEXM7\n"
         "\tInterfaceType       :\tIDE\n"
         "\tPNPDeviceID         :\tSCSI\\DISK&VEN_&PROD_EXAMPLE\\4&1&0&000000\n"
         "\tSerialNumber        :\tS3Z9NB0K123456\n"
         "\tStatus              :\tOK\n"
         "\tisBootable          :\t1\n"
         "\tAvailability        :\t3\n"
         "\tBytesPerSector      :\t0\n"
         "\tPartitions          :\t3\n"
         "\tSignature           :\t-1234567\n"
         "\tSize                :\t500105249280\n"
         "\tTotalSectors        :\t976768065\n" +
         MbrDump() + "\r\n\n" + verdict + "\n\n";
}

// Has its passing verdict built in, like the keyboard section. The lone "\n" after the capacity
// closes the entry of the single module.
const std::string kRamSection =
    "\n\n\r\nRAM Details...\n"
    "\tNumber Of RAM           :\t1\n"
    "\tPartNumberc             :\tM471A1K43DB1-CWE\n"
    "\tSlot                    :\tDIMM A\n"
    "\tCapacity                :\t8589934592\n"
    "\n"
    "\r\n\nRAM Test PASS...        \n";

// Kept apart from the verdict because the two outcomes differ in shape: a pass adds "\r\n\n" and a
// verdict line, while HotfixFailure goes on with a single "\n" and the name of the hotfix found.
const std::string kHotfixHead =
    "\n\n\r\nHotfix Details...\n"
    "\tNumber Of Hotfix      :\t1\n\n"
    "\tKB5005565\n";

// The count of 2 covers this entry and kBrowserEntry, so the two constants belong together. No
// verdict line follows the list; the ending of the report comes directly after it.
const std::string kSoftwareHead =
    "\n\n\r\nInstalled Software Details...\n"
    "\tNumber of Software Installed    :\t2\n\n"
    "\tExample Office Suite\n\tVersion     :\t16.0.1\n\tPublisher   :\tExample Corp\n\n";
const std::string kBrowserEntry =
    "\tExample Browser\n\tVersion     :\t120.0\n\tPublisher   :\tExample Web\n\n";

// The first line is about the scan and the second about the machine. Warnings, if there are any,
// come after both.
const std::string kPassEnding =
    "\r\n\nORX1.2.2.1 Client Prerequisite System Scan Finished...       \n"
    "\r\n\nSystem is ready to Install ORX 1.2.2.1 Client  \n";

// Nothing follows the code, not even a line feed, so the report of a failed scan ends in its
// digits. Where there are warnings, their block begins right after them, as in "Error: 58" and
// then "\r\n\nWARNINGS".
std::string FailureEnding(const std::string& headline, const std::string& status, int code) {
  return "\r\n\n" + headline + "\n\r\n\n" + status +
         "\n\r\n\nORX1.2.2.1 Client Prerequisite System Scan Check Fail.      \n\r\n\nError: " +
         std::to_string(code);
}

// The two headlines differ in nothing but trailing spaces. The OS, system, BIOS and CPU checks are
// expected to write this one, and the volume, hard disk, hotfix and software checks the padded
// one.
const std::string kHeadlineA = "ORX1.2.2.1 Client Prerequisite Check Fail.";
const std::string kHeadlineB = "ORX1.2.2.1 Client Prerequisite Check Fail.      ";

// These constants are built at start-up in the order they are written. kHotfixPass reads
// kHotfixHead, so that has to stay above it; moved below, it would still be empty when it is read.
const std::string kOsPass = OsSection("OS Test PASS...     ");
const std::string kSystemPass = SystemSection("System Test PASS...     ");
const std::string kBiosPass = BiosSection("BIOS Test PASS...       ");
const std::string kCpuPass = CpuSection("9", "CPU Test PASS...        ");
const std::string kVolumePass = VolumeSection("Volume Test PASS...     ");
// The verdict counts disks from 1, although the device listed in the section is PHYSICALDRIVE0.
const std::string kHardDiskPass = HardDiskSection("Hard Disk Test Success for disk: 1");
const std::string kHotfixPass = kHotfixHead + "\r\n\nHotFix Test PASS...     \n";

class ScanReportTest : public testing::ProgramFolderTest {
 protected:
  // kSmart expects the degree sign as UTF-8 bytes, so each test here needs a UTF-8 report locale,
  // set before an engine is made.
  ScanReportTest() { report_locale = testing::Utf8Locale(); }

  // Runs a whole scan with this requirements file and gives the report's bytes.
  std::string Scan(const std::string& config, ResultCode expected) {
    dir.Write("OrxConfig.ini", config);
    {
      // The inner block destroys the engine before the report is read. Tests that keep their
      // engine alive close engine.Report.File themselves before reading.
      PrecheckEngine engine(Services());
      EXPECT_EQ(engine.RunScan(), expected);
      // The code is given twice, as the return value and as a field, and both have to agree. The
      // finish event has to be set for failures as well as for a pass.
      EXPECT_EQ(engine.ResultCode, expected);
      EXPECT_TRUE(engine.FinishEvent.IsSet());
    }
    return testing::ReadBytes(ReportPath());
  }
};

// The order of the sections here is the order of the checks. Each failure test below expects a
// leading part of this sequence and then its own ending.
TEST_F(ScanReportTest, PassingScan) {
  EXPECT_EQ(Scan("[VOLUME]\nFSSupported=NTFS\n", result::kAllChecksPassed),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
                   kKeyboardSection + kVolumePass + kHardDiskPass + kRamSection + kHotfixPass +
                   kSoftwareHead + kBrowserEntry + kPassEnding));
}

// A platform that lists a chosen part of the installed software says which part on the
// screen; the report's list after the count holds programs only.
TEST_F(ScanReportTest, WhichSoftwareIsListedStaysOutOfTheReport) {
  // The expected text is the same as in PassingScan, so any trace of this description in the
  // report would break the comparison.
  machine.software.description = u"packages installed on purpose";
  EXPECT_EQ(Scan("[VOLUME]\nFSSupported=NTFS\n", result::kAllChecksPassed),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
                   kKeyboardSection + kVolumePass + kHardDiskPass + kRamSection + kHotfixPass +
                   kSoftwareHead + kBrowserEntry + kPassEnding));
}

// The configured BIOS text is longer than the serial it matches: "x5CG1234XYZx" contains
// "5CG1234XYZ", and the warning prints the serial alone. Warnings leave the result at
// kAllChecksPassed.
TEST_F(ScanReportTest, PassingScanWithWarningsEndsWithTheBlockWithoutLineEnd) {
  EXPECT_EQ(Scan("[BIOS]\nUEFIBOOTLoaderWarning=x5CG1234XYZx\n[SOFTWAREEXCEPTION]\n"
                 "3rdPartyWarning=Example Browser\n",
                 result::kAllChecksPassed),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
                   kKeyboardSection + kVolumePass + kHardDiskPass + kRamSection + kHotfixPass +
                   kSoftwareHead + kBrowserEntry + kPassEnding +
                   "\r\n\nWARNINGS : \r\n\r\nUefi BootLoader Warning: 5CG1234XYZ\n"
                   "\r\nThird Party Software Warning: Example Browser\n"));
}

// The machine's build is 19045, one above the maximum of 19044. The code 20 is expected as the
// result, in the verdict and after "Error: ", and no later section is written.
TEST_F(ScanReportTest, OsFailure) {
  EXPECT_EQ(Scan("[OS]\nBuilMinSupport=10240\nBuilMaxSupport=19044\n", 20),
            OnDisk(kCollection + kSmart + OsSection("OS Test FAIL With Error Code: 20") +
                   FailureEnding(kHeadlineA, "ORX_PREREQUISIT_STATUS_OSCHECK_FAIL", 20)));
}

// The minimum is 8589934593 and the machine has 8589934592, so it falls one byte short.
TEST_F(ScanReportTest, SystemFailure) {
  EXPECT_EQ(Scan("[RAM]\nRAMMinSizeSupported=8589934593\n", 29),
            OnDisk(kCollection + kSmart + kOsPass + SystemSection("System Test FAIL, Error: 29") +
                   FailureEnding(kHeadlineA, "ORX_PREREQUISIT_STATUS_SYSTEMCHECK_FAIL", 29)));
}

// The vendor is the second entry of the list and has a space after the comma, which must not keep
// it from matching.
TEST_F(ScanReportTest, BiosFailure) {
  EXPECT_EQ(Scan("[BIOS]\nBiosVendorException=Acme, Phoenix Ltd.\n", 25),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass +
                   BiosSection("BIOS Test FAIL With Error Code: 25") +
                   FailureEnding(kHeadlineA, "ORX_PREREQUISIT_STATUS_BIOSCHECK_FAIL", 25)));
}

TEST_F(ScanReportTest, CpuFailure) {
  // No requirement is configured here; the architecture alone makes the check fail.
  machine.Cpu().Set(u"Architecture", std::int32_t{5});
  EXPECT_EQ(Scan("", 35),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass +
                   CpuSection("5", "CPU Test FAIL, Error: 35") +
                   FailureEnding(kHeadlineA, "ORX_PREREQUISIT_STATUS_CPUCHECK_FAIL", 35)));
}

// The keyboard section is expected between the CPU and the volume sections. The volume is NTFS,
// which neither listed file system matches.
TEST_F(ScanReportTest, VolumeFailure) {
  EXPECT_EQ(Scan("[VOLUME]\nFSSupported=FAT32,exFAT\n", 48),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
                   kKeyboardSection + VolumeSection("Volume Test Fail on Drive C:Error: 48") +
                   FailureEnding(kHeadlineB, "ORX_PREREQUISIT_STATUS_VOLUMECHECK_FAIL", 48)));
}

// This list is parted by a semicolon, and the refused model is its second entry.
TEST_F(ScanReportTest, HardDiskFailure) {
  EXPECT_EQ(Scan("[HDD]\nHDDModelException=OLD DISK;EXAMPLE SSD 500GB\n", 41),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
                   kKeyboardSection + kVolumePass +
                   HardDiskSection("Hard Disk Test FAIL for disk: 1, Error: 41") +
                   FailureEnding(kHeadlineB, "ORX_PREREQUISIT_STATUS_HDDCHECK_FAIL", 41)));
}

// KB5005565 is the second entry of the list and the machine's one hotfix. It is named twice, in
// the section's list and in the failure lines.
TEST_F(ScanReportTest, HotfixFailure) {
  EXPECT_EQ(Scan("[HOTFIX]\nKbException=KB3033929,KB5005565\n", 55),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
                   kKeyboardSection + kVolumePass + kHardDiskPass + kRamSection + kHotfixHead +
                   "\nException Hot Fix Found Installed...\nHotfix: KB5005565\n" +
                   FailureEnding(kHeadlineB, "ORX_PREREQUISIT_STATUS_HOTFIXCHECK_FAIL", 55)));
}

// Example Office Suite is listed first and draws just a warning, while Example Browser ends the
// scan with 58. Both stay in the software list, and the warning is still written, after the error
// code.
TEST_F(ScanReportTest, InstalledSoftwareFailureAfterAWarning) {
  EXPECT_EQ(
      Scan("[SOFTWAREEXCEPTION]\n3rdPartyException=Example Browser\n"
           "3rdPartyWarning=Example Office Suite\n",
           58),
      OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
             kKeyboardSection + kVolumePass + kHardDiskPass + kRamSection + kHotfixPass +
             kSoftwareHead + kBrowserEntry +
             FailureEnding(kHeadlineB, "ORX_PREREQUISIT_STATUS_SOFTWARECHECK_FAIL", 58) +
             "\r\n\nWARNINGS : \r\n\r\nThird Party Software Warning: Example Office Suite\n"));
}

TEST_F(ScanReportTest, InventoryFailureEndsBeforeAnyCheck) {
  // The connection fails before anything is collected, so the report has no collection lines,
  // headline or status. That is why the two closing lines are spelled out here instead of taken
  // from FailureEnding.
  machine.records.cim_step = ConnectStep::kNamespaceFailed;
  EXPECT_EQ(Scan("", 3),
            OnDisk("\r\n\nORX1.2.2.1 Client Prerequisite System Scan Check Fail.      \n"
                   "\r\n\nError: 3"));
}

TEST_F(ScanReportTest, StopBeforeTheInventoryWritesNothing) {
  dir.Write("OrxConfig.ini", "");
  PrecheckEngine engine(Services());
  // The stop is already set when the scan begins. The finish event must be set all the same, or a
  // caller waiting on it would not learn that the scan is over.
  engine.StopRequested = true;
  EXPECT_EQ(engine.RunScan(), result::kStopped);
  EXPECT_TRUE(engine.FinishEvent.IsSet());
  engine.Report.File.Close();
  EXPECT_EQ(testing::ReadBytes(ReportPath()), "");
}

TEST_F(ScanReportTest, StopDuringThePauseAfterACheckEndsWithoutFailureLines) {
  dir.Write("OrxConfig.ini", "");
  PrecheckEngine engine(Services());
  // The collection pauses seven times; the eighth pause follows the OS check.
  pauser.run_at_pause = 8;
  // The stop arrives in the pause after the OS verdict, so the finished OS section stays and
  // nothing follows it: no system section, no ending and no error code.
  pauser.during_pause = [&engine] { engine.StopRequested = true; };
  EXPECT_EQ(engine.RunScan(), result::kStopped);
  engine.Report.File.Close();
  EXPECT_EQ(testing::ReadBytes(ReportPath()), OnDisk(kCollection + kSmart + kOsPass));
}

TEST_F(ScanReportTest, StopInsideACheckWritesItsFailureLinesButNoVerdict) {
  dir.Write("OrxConfig.ini", "");
  PrecheckEngine engine(Services());
  int opens = 0;
  // The counter and the engine are captured by reference, which works because both live until the
  // scan has returned.
  machine.drives.on_open = [&](int /*number*/) {
    if (++opens == 2) {  // the first open is the disk health section's, the second the check's
      engine.StopRequested = true;
    }
  };
  EXPECT_EQ(engine.RunScan(), result::kStopped);
  engine.Report.File.Close();
  // The disk's own success line is there, followed by the headline and status of a failed check.
  // The closing scan line and "Error: " are absent, so FailureEnding cannot be used here.
  EXPECT_EQ(testing::ReadBytes(ReportPath()),
            OnDisk(kCollection + kSmart + kOsPass + kSystemPass + kBiosPass + kCpuPass +
                   kKeyboardSection + kVolumePass + kHardDiskPass + "\r\n\n" + kHeadlineB +
                   "\n\r\n\nORX_PREREQUISIT_STATUS_HDDCHECK_FAIL\n"));
}

}  // namespace
}  // namespace orx
