// Whole scans of many made-up machines, compared with transcripts kept in
// tests/fixtures/whole_scans: the report's bytes, the history of every status line, the
// progress positions, the pauses, the codes, the failure detail, the warnings and the
// failure list. A change to how the checks are written up must leave every transcript
// as it is. ORX_RECORD_WHOLE_SCANS=1 writes the transcripts instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/wide_text.h"
#include "checks/precheck_engine.h"
#include "checks/smart_report.h"
#include "support/engine_fixture.h"
#include "support/utf8_locale.h"

namespace orx {
namespace {

// Control characters written out, one line of the transcript per line feed.
std::string Escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // A backslash is doubled so that one in the data, as in a device path, cannot be mistaken for
    // the start of an escape. For example CR LF LF X comes out as \r\n, a line break, \n, a line
    // break and X: a line feed is both shown and acted on, which keeps differences between
    // transcripts readable line by line.
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n\n";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Window texts, warnings and details are UTF-16 while transcripts are UTF-8, so the text is
// converted first and escaped after.
std::string Escaped(std::u16string_view text) { return Escaped(WideToUtf8(text)); }

// One row of the table in Scenarios. The rows are filled by position, so a new field belongs at
// the end with a default value; put anywhere else it would shift the values of the existing rows.
struct Scenario {
  // Serves as the transcript's file name and, with dashes turned into underscores, as the test's
  // name. It has to be unique, or two rows would share one transcript.
  const char* name;
  std::string config;
  // Changes the made-up machine before any engine exists. It may be empty, which leaves the
  // machine as the fixture made it.
  std::function<void(testing::FakeMachine&)> machine;
  // Set on the engine before the scan: all checks, a closed report, a stop.
  std::function<void(PrecheckEngine&, testing::FakeMachine&, testing::NoPause&)> engine;
  // Gives the engines an empty string table, so that no text can come from the table.
  bool built_in_texts = false;
  // Runs the scan under GroupingLocale instead of Utf8Locale, to show where the locale reaches the
  // numbers that are written.
  bool grouping = false;
};

// States requirements that the unchanged machine meets, for rows that look at something other than
// the requirements.
const std::string kPassingConfig = "[VOLUME]\nFSSupported=NTFS\nMinSize=1000\n";

// Copies the first disk and changes its device and model, so the machine must still have a disk,
// and everything else, such as size and status, is shared with it. The new device also gets a boot
// sector of its own. Drive letters are a separate list: a row that needs the disk there too calls
// AddFixedLetter.
void AddDisk(testing::FakeMachine& machine, std::u16string_view device, std::u16string_view model) {
  testing::FakeInstance disk = machine.Disks().at(0);
  disk.Set(u"DeviceID", std::u16string(device)).Set(u"Model", std::u16string(model));
  machine.Disks().push_back(disk);
  machine.drives.sectors[std::u16string(device)] = testing::BootSector(true);
}

void AddVolume(testing::FakeMachine& machine, std::u16string_view caption,
               std::u16string_view file_system) {
  // The copy is a value of its own, taken before push_back, so growing the list cannot disturb it.
  // Free space, size and serial number stay those of the first volume.
  testing::FakeInstance volume = machine.Volumes().at(0);
  volume.Set(u"Caption", std::u16string(caption)).Set(u"FileSystem", std::u16string(file_system));
  machine.Volumes().push_back(volume);
}

// Legacy and Uefi set the two firmware answers under which the same unusual boot sector is tried,
// in disk-other-boot-code and pass-uefi-other-boot-code.
void Legacy(testing::FakeMachine& machine) {
  machine.firmware.probe = FirmwareProbe::kNoFirmwareVariables;
}

void Uefi(testing::FakeMachine& machine) {
  machine.firmware.probe = FirmwareProbe::kVariablesPresent;
}

// Has the signature of Scenario::engine so that rows can name it directly. With this set, a failed
// check does not end the scan, and several failures can be gathered in one transcript.
void AllChecks(PrecheckEngine& engine, testing::FakeMachine& /*machine*/,
               testing::NoPause& /*pauser*/) {
  engine.RunAllChecks = true;
}

// Each row is one test and has one transcript. A new row needs its transcript recorded before it
// can be compared, and renaming a row means renaming its file.
std::vector<Scenario> Scenarios() {
  using M = testing::FakeMachine;
  std::vector<Scenario> all = {
      {"pass", kPassingConfig, {}, {}},
      {"pass-built-in-texts", kPassingConfig, {}, {}, true},
      {"pass-grouping-locale", kPassingConfig, {}, {}, false, true},
      {"pass-with-warnings",
       "[BIOS]\nUEFIBOOTLoaderWarning=x5CG1234XYZx\n[SOFTWAREEXCEPTION]\n"
       "3rdPartyWarning=Example Browser, Example Office Suite\n",
       {},
       {}},
      {"pass-uefi-other-boot-code",
       "",
       [](M& m) {
         // Together with the changed boot sector this shows that the firmware answer matters to
         // how that sector is judged; disk-other-boot-code has the same sector with the other
         // answer.
         Uefi(m);
         m.drives.sectors[u"\\\\.\\PHYSICALDRIVE0"] = testing::BootSector(false);
       },
       {}},
      {"pass-no-disks-no-volumes-no-hotfixes",
       "",
       [](M& m) {
         // With these lists empty, the sections and checks that go through them have nothing to
         // visit, and the scan still has to reach its end.
         m.Disks().clear();
         m.Volumes().clear();
         m.Hotfixes().clear();
         m.Memory().clear();
       },
       {}},
      {"os-build", "[OS]\nBuilMinSupport=10240\nBuilMaxSupport=19044\n", {}, {}},
      {"os-architecture",
       "",
       [](M& m) { m.Os().Set(u"OSArchitecture", testing::Text(u"ARM")); },
       {}},
      {"os-language", "[OS]\nLanguageSupport=1031,2057\n", {}, {}},
      {"os-language-built-in-texts", "[OS]\nLanguageSupport=1031\n", {}, {}, true},
      {"system-memory", "[RAM]\nRAMMinSizeSupported=8589934593\n", {}, {}},
      {"system-memory-grouping", "[RAM]\nRAMMinSizeSupported=8589934593\n", {}, {}, false, true},
      {"bios-vendor", "[BIOS]\nBiosVendorException=Acme, Phoenix Ltd.\n", {}, {}},
      {"bios-serial",
       "[BIOS]\nBiosSerialException=5CG1234XYZ\nUEFIBOOTLoaderWarning=5CG1234XYZ\n",
       {},
       {}},
      {"cpu-mips", "", [](M& m) { m.Cpu().Set(u"Architecture", std::int32_t{1}); }, {}},
      {"cpu-arm-built-in-texts",
       "",
       [](M& m) { m.Cpu().Set(u"Architecture", std::int32_t{5}); },
       {},
       true},
      {"volume-second-of-three-file-system",
       "[VOLUME]\nFSSupported=NTFS/FAT32\n",
       [](M& m) {
         // The first volume passes as NTFS and the second is ReFS, which is not in the list, so
         // the failure falls in the middle of three volumes.
         AddVolume(m, u"D:", u"ReFS");
         AddVolume(m, u"E:", u"FAT");
       },
       {}},
      {"volume-free-space", "[VOLUME]\nMinSize=214748364800\n", {}, {}},
      {"volume-bitlocker",
       "",
       [](M& m) { m.records.encryptable_volumes.at(0).Set(u"ProtectionStatus", std::int32_t{1}); },
       {}},
      {"volume-three-pass",
       "[VOLUME]\nFSSupported=NTFS/FAT32\n",
       [](M& m) {
         AddVolume(m, u"D:", u"FAT32");
         // FAT is not an entry of its own in "NTFS/FAT32", but it is part of the text "FAT32".
         AddVolume(m, u"E:", u"FAT");
       },
       {}},
      {"disk-model-first-of-two",
       "[HDD]\nHDDModelException=OLD DISK 80GB\n",
       [](M& m) {
         // The model "OLD DISK" is shorter than the configured "OLD DISK 80GB" and contained in
         // it. The disk that matches is the first of two.
         m.Disks().at(0).Set(u"Model", testing::Text(u"OLD DISK"));
         AddDisk(m, u"\\\\.\\PHYSICALDRIVE1", u"NEW DISK");
       },
       {}},
      {"disk-size-then-status",
       "[HDD]\nHDDMinSizeSupported=500105249281\n",
       [](M& m) {
         // The added disk shares the first one's size of 500105249280, one byte below the
         // configured minimum. It has to be added before at(1) can change its status.
         AddDisk(m, u"\\\\.\\PHYSICALDRIVE1", u"SECOND DISK");
         m.Disks().at(1).Set(u"Status", testing::Text(u"Pred Fail"));
       },
       {}},
      {"disk-other-boot-code",
       "",
       [](M& m) {
         Legacy(m);
         m.drives.sectors[u"\\\\.\\PHYSICALDRIVE0"] = testing::BootSector(false);
       },
       {}},
      {"disk-own-client",
       "",
       [](M& m) {
         m.drives.sectors[u"\\\\.\\PHYSICALDRIVE0"] = testing::BootSector(false);
         // Same boot sector as in disk-other-boot-code, but now with the encryption client among
         // the installed programs, so that the two transcripts can be set side by side.
         m.software.default_view.push_back(
             InstalledItem{u"{3333}", u"Corvane Volume Encryption 1.2.2.1", u"1.2", u"Corvane"});
       },
       {}},
      {"disk-sector-zero-unread", "", [](M& m) { m.drives.sectors.clear(); }, {}},
      {"disk-sector-zero-unread-uefi",
       "",
       [](M& m) {
         Uefi(m);
         m.drives.sectors.clear();
       },
       {}},
      {"disk-bad-sectors",
       "",
       [](M& m) {
         // Attribute 5 is the SMART count of remapped sectors. Against a total cut down to 10000,
         // the 1001 here make 10.01 percent, just over a tenth. Attributes 9 and 194 are the
         // power-on hours and the temperature.
         m.Disks().at(0).Set(u"TotalSectors", testing::Text(u"10000"));
         m.drives.drives.at(0).smart = testing::SmartPage({{5, 1001}, {9, 1234}, {194, 38}});
       },
       {}},
      {"disk-smart-unread", "", [](M& m) { m.drives.drives.at(0).takes_smart = false; }, {}},
      {"disk-smart-unread-two-drives",
       "",
       [](M& m) {
         // The second drive is entered twice, as a disk record and as a fixed drive letter,
         // because the machine keeps these in separate lists.
         AddDisk(m, u"\\\\.\\PHYSICALDRIVE1", u"SECOND DISK");
         m.drives.AddFixedLetter(u'D', testing::FakeDrive{false, true, std::nullopt, std::nullopt});
       },
       {}},
      // The second drive letter is Z:, as under Wine: the drive scan asks physical drive 23.
      {"disk-smart-unread-letter-z",
       "",
       [](M& m) {
         AddDisk(m, u"\\\\.\\PHYSICALDRIVE1", u"SECOND DISK");
         // Counted from C as 0, D would be 1 and Z is 23, so the number worked out from the letter
         // does not agree with PHYSICALDRIVE1 in the disk record.
         m.drives.AddFixedLetter(u'Z', testing::FakeDrive{false, true, std::nullopt, std::nullopt});
       },
       {}},
      {"hotfix", "[HOTFIX]\nKbException=KB3033929,KB5005565\n", {}, {}},
      {"software-exception-after-warning",
       "[SOFTWAREEXCEPTION]\n3rdPartyException=Example Browser\n"
       "3rdPartyWarning=Example Office Suite\n",
       {},
       {}},
      {"software-encryption-product",
       "",
       [](M& m) {
         m.software.default_view.push_back(
             InstalledItem{u"{4444}", u"Secure Vault Encryption", u"2.0", u"Vault Inc."});
       },
       {}},
      {"software-own-client",
       "",
       [](M& m) {
         // Goes into wide_view where the row above uses default_view, so the program can be found
         // only if both views are read.
         m.software.wide_view.push_back(
             InstalledItem{u"{3333}", u"Corvane Volume Encryption 1", u"1.2", u"Corvane"});
       },
       {}},
      {"all-checks-several-failures",
       "[OS]\nLanguageSupport=1031\n[VOLUME]\nFSSupported=FAT32\n[HOTFIX]\nKbException=KB5005565\n"
       "[SOFTWAREEXCEPTION]\n3rdPartyException=Example Browser\n"
       "3rdPartyWarning=Example Office Suite\n[BIOS]\nUEFIBOOTLoaderWarning=5CG1234XYZ\n",
       [](M& m) { m.drives.sectors.clear(); }, AllChecks},
      {"all-checks-one-failure", "[HDD]\nHDDModelException=EXAMPLE SSD 500GB\n", {}, AllChecks},
      {"all-checks-pass", kPassingConfig, {}, AllChecks},
      {"all-checks-report-closed",
       "[OS]\nLanguageSupport=1031\n[HOTFIX]\nKbException=KB5005565\n",
       {},
       [](PrecheckEngine& engine, M& /*m*/, testing::NoPause& /*p*/) {
         engine.RunAllChecks = true;
         // Closed before the scan starts. The failure list and the window's histories are kept
         // elsewhere, so they still show what the checks found.
         engine.Report.File.Close();
       }},
      {"report-closed-cpu", "", [](M& m) { m.Cpu().Set(u"Architecture", std::int32_t{3}); },
       [](PrecheckEngine& engine, M& /*m*/, testing::NoPause& /*p*/) {
         engine.Report.File.Close();
       }},
      {"report-closed-volume",
       "[VOLUME]\nFSSupported=FAT32\n",
       {},
       [](PrecheckEngine& engine, M& /*m*/, testing::NoPause& /*p*/) {
         engine.Report.File.Close();
       }},
      {"inventory-failure",
       "",
       [](M& m) { m.records.cim_step = ConnectStep::kNamespaceFailed; },
       {}},
      {"software-unreadable", "", [](M& m) { m.software.default_readable = false; }, {}},
      {"stop-before-scan",
       "",
       {},
       [](PrecheckEngine& engine, M& /*m*/, testing::NoPause& /*p*/) {
         engine.StopRequested = true;
       }},
      {"stop-during-collection",
       "",
       {},
       [](PrecheckEngine& engine, M& m, testing::NoPause& /*p*/) {
         // Stops the scan at the moment the processor records are asked for, which is in the
         // middle of the collection and before any check.
         m.records.before_enumerate = [&engine](std::u16string_view name) {
           if (name == u"Win32_Processor") {
             engine.StopRequested = true;
           }
         };
       }},
      {"stop-in-pause-after-os",
       "",
       {},
       [](PrecheckEngine& engine, M& /*m*/, testing::NoPause& pauser) {
         pauser.run_at_pause = 8;
         pauser.during_pause = [&engine] { engine.StopRequested = true; };
       }},
      {"stop-in-volume-pause", "[VOLUME]\nFSSupported=NTFS\n",
       [](M& m) { AddVolume(m, u"D:", u"NTFS"); },
       [](PrecheckEngine& engine, M& /*m*/, testing::NoPause& pauser) {
         // Pauses are counted from the start of the scan, so adding or removing an earlier pause
         // moves the place where this stop lands. Pause 8 is the one after the OS check.
         pauser.run_at_pause = 13;
         pauser.during_pause = [&engine] { engine.StopRequested = true; };
       }},
      {"stop-inside-hard-disk-check",
       "",
       {},
       [](PrecheckEngine& engine, M& m, testing::NoPause& /*p*/) {
         // The counter lives inside the stored function, because that function outlasts the lambda
         // which sets it up; a local captured by reference would be gone by the first open.
         m.drives.on_open = [&engine, opens = 0](int /*number*/) mutable {
           if (++opens == 2) {
             engine.StopRequested = true;
           }
         };
       }},
      {"stop-after-failure-all-checks",
       "[OS]\nLanguageSupport=1031\n",
       {},
       [](PrecheckEngine& engine, M& m, testing::NoPause& /*p*/) {
         // Needed so that the scan goes on past the OS failure and gets as far as the second open,
         // where the stop is set.
         engine.RunAllChecks = true;
         m.drives.on_open = [&engine, opens = 0](int /*number*/) mutable {
           if (++opens == 2) {
             engine.StopRequested = true;
           }
         };
       }},
  };
  return all;
}

// ProgramFolderTest is already a test fixture, so the parameter comes in through
// WithParamInterface and not through TestWithParam, which would bring in a second test base.
class WholeScan : public testing::ProgramFolderTest,
                  public ::testing::WithParamInterface<Scenario> {
 protected:
  // Sets up the machine, notes what a fresh engine says at start, runs the scan on a second
  // engine, and then adds what the window, the pauser and the report file have kept. The order of
  // the output is the format of the stored transcripts, so any change to it calls for recording
  // them all again.
  std::string Transcript() {
    const Scenario& scenario = GetParam();
    report_locale = scenario.grouping ? testing::GroupingLocale() : testing::Utf8Locale();
    dir.Write("OrxConfig.ini", scenario.config);
    // Calling an empty std::function throws, and many rows leave this one empty.
    if (scenario.machine) {
      scenario.machine(machine);
    }
    // Declared outside both blocks so that it outlives the engines built on it.
    testing::MapStringTable no_texts;
    std::ostringstream out;
    {
      // The start summary gets an engine of its own, gone before the scan's engine is made. The
      // row's engine hook has not run yet, so the drive opens made here are not counted by the
      // hooks that stop at the second open.
      PrecheckEngine start(scenario.built_in_texts ? Services(no_texts) : Services());
      const StartSmartSummary summary = BuildStartSmartSummary(
          start.ScanPhysicalDrives(), start.PhysicalDrives, start.Services().strings);
      out << "start details: " << Escaped(summary.details) << "\n";
      out << "start warning: " << Escaped(summary.warning.value_or(u"(none)")) << "\n";
    }
    // The engine holds pointers into this window, and its histories are read after the engine is
    // gone, so it has to be declared outside the block.
    testing::RecordingWindow window;
    {
      PrecheckEngine engine(scenario.built_in_texts ? Services(no_texts) : Services());
      engine.Screen.HeadingLine = &window.Text(ControlId::kHeadingLine);
      engine.Screen.DetailsText = &window.Text(ControlId::kDetailsText);
      engine.Screen.ResultLine = &window.Text(ControlId::kResultLine);
      engine.Screen.ProgressBar = &window.Progress();
      // Runs after the window is connected and right before the scan, so a stop or a closed report
      // is in place from the scan's first step.
      if (scenario.engine) {
        scenario.engine(engine, machine, pauser);
      }
      const ResultCode code = engine.RunScan();
      // The returned code and the stored one are written separately, so a difference between them
      // would show in the transcript.
      out << "returned: " << code << "\nresult code: " << engine.ResultCode
          << "\nfinished: " << engine.FinishEvent.IsSet() << "\n";
      // These belong to the engine and have to be written out before the block ends.
      out << "failure detail: " << Escaped(engine.Report.FailureDetail) << "\n";
      out << "warnings: " << Escaped(engine.Report.Warnings) << "\n";
      for (const CheckFailure& failure : engine.Report.Failures) {
        out << "failure: " << WideToUtf8(failure.check) << " " << failure.code << "\n";
      }
    }
    const std::pair<const char*, ControlId> lines[] = {{"heading", ControlId::kHeadingLine},
                                                       {"details", ControlId::kDetailsText},
                                                       {"result", ControlId::kResultLine}};
    for (const auto& [name, id] : lines) {
      // The whole history is written, not just the last text, so a status that was shown briefly
      // and replaced still counts.
      for (const std::u16string& text : window.lines.at(id).history) {
        out << name << ": " << Escaped(text) << "\n";
      }
    }
    out << "progress:";
    for (const int position : window.bar.positions) {
      out << " " << position;
    }
    out << "\npauses:";
    for (const auto pause : pauser.pauses) {
      out << " " << pause.count();
    }
    // Read after the engine's block has closed, as in ScanReportTest::Scan.
    out << "\nreport:\n" << Escaped(testing::ReadBytes(ReportPath())) << "\n";
    return out.str();
  }
};

TEST_P(WholeScan, MatchesItsTranscript) {
  const std::string transcript = Transcript();
  // The path leads into the source tree, so recording changes the stored files themselves. The
  // name keeps its dashes here.
  const std::filesystem::path path = std::filesystem::path(ORX_SOURCE_DIR) / "tests" / "fixtures" /
                                     "whole_scans" / (std::string(GetParam().name) + ".txt");
  const char* record = std::getenv("ORX_RECORD_WHOLE_SCANS");
  // Only the exact value "1" records; when the variable is unset or holds anything else, the
  // transcript is compared.
  if (record != nullptr && std::string(record) == "1") {
    // Binary mode keeps line feeds from being translated, since the comparison reads plain bytes.
    // The early return makes a recording run pass without comparing, so look through the changed
    // files afterwards.
    std::ofstream(path, std::ios::binary) << transcript;
    return;
  }
  // The path is added to the message because a mismatch is most easily studied by comparing with
  // that file.
  EXPECT_EQ(transcript, testing::ReadBytes(path)) << path;
}

// GoogleTest allows only letters, digits and underscores in these names, so "os-build" runs as
// os_build while its file stays os-build.txt. Names that differ only in a dash against an
// underscore would collide.
INSTANTIATE_TEST_SUITE_P(Machines, WholeScan, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                           std::string name = param.param.name;
                           for (char& c : name) {
                             if (c == '-') {
                               c = '_';
                             }
                           }
                           return name;
                         });

}  // namespace
}  // namespace orx
