// The JSON result of real scans over a fake machine, checked against its schema, and the
// --all-checks run that lists every failure while the report keeps the first.
#include "app/json_result.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/main_dialog.h"
#include "app/result_writer.h"
#include "base/sha256.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

using nlohmann::json;

// The fixture sets up a machine that fails two checks, so a run that stops at the first failure
// and a run that goes on give different documents. Tests change the machine or the requirements
// file before they call Scan().
class JsonResultTest : public testing::ProgramFolderTest {
 protected:
  JsonResultTest() {
    // Two problems: too little memory (the System check) and an ARM processor.
    dir.Write("OrxConfig.ini", "[RAM]\nRAMMinSizeSupported=17179869184\n");
    // The CPU check fails on architecture 5 with code 35, without any rule for it in the
    // requirements file.
    machine.Cpu().Set(u"Architecture", std::int32_t{5});
  }
  // Runs one scan; the report's bytes and the document.
  std::pair<std::string, json> Scan(bool all_checks) {
    testing::RecordingWindow window;
    CORXPrerequisitCheckAppDlg dialog(window, Services());
    EXPECT_EQ(dialog.OnInitDialog(), std::nullopt);
    dialog.SetRunAllChecks(all_checks);
    dialog.OnScanSystem();
    // The scan works on threads of its own. Both waits come before the engine and the report are
    // read, so that neither is still changing.
    dialog.WaitForCurrentScan();
    dialog.WaitForScanThreads();
    // The version, the time and the result code 29 are fixed, so the document does not depend on
    // the clock. The 29 is handed over whatever the scan returned, so a test that expects another
    // code looks for it in the failures list.
    const std::string text =
        ScanResultJson(*dialog.CurrentEngine(), strings, {"1.2.2.1", "2026-12-15T18:21:50Z", 29});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. The schema test hands the file to another process, so it has to be complete by then.
    std::ofstream(dir.Path() / "result.json") << text;
    return {Report(), json::parse(text)};
  }
};

TEST_F(JsonResultTest, AllChecksListsEveryFailureAndTheReportKeepsTheFirst) {
  const auto [first_only_report, first_only] = Scan(false);
  const auto [all_report, all] = Scan(true);
  // Going on after the first failure must not show in the report: its bytes have to equal those of
  // the run that stopped at the memory.
  EXPECT_EQ(all_report, first_only_report);

  EXPECT_EQ(first_only["result_code"], 29);
  EXPECT_EQ(first_only["failures"].size(), 1U);
  EXPECT_TRUE(first_only["inventory"]["programs_listed"].is_null());  // the whole list
  EXPECT_EQ(all["result_code"], 29);
  EXPECT_EQ(all["failed_check"], "System");
  // This one ends the test when it fails, because the document is const here and nlohmann::json
  // leaves an index past the end of a const array undefined.
  ASSERT_EQ(all["failures"].size(), 2U);
  EXPECT_EQ(all["failures"][0]["code"], 29);
  EXPECT_EQ(all["failures"][1]["check"], "CPU");
  EXPECT_EQ(all["failures"][1]["code"], 35);
  EXPECT_EQ(all["failures"][1]["message"],
            "Incompatible CPU. Refer user documentation for more information about supported "
            "hardware.");
  EXPECT_EQ(all["passed"], false);
  EXPECT_EQ(all["report"]["path"], ReportPath().string());
  EXPECT_EQ(all["report"]["written"], true);
}

// Each failure names its object and its rule, never the detail of the failure before it,
// and tells a requirement missed from one that could not be judged.
TEST_F(JsonResultTest, EachFailureSaysWhyAndWhetherItWasDetermined) {
  // These rules take the place of the fixture's file. With the ARM processor they give four
  // failures, in the order memory, processor, disk, hotfix.
  dir.Write("OrxConfig.ini",
            "[RAM]\nRAMMinSizeSupported=17179869184\n[HDD]\nHDDMinSizeSupported=9999999999999999\n"
            "[HOTFIX]\nKbException=KB5005565\n");
  // A second disk whose sector 0 cannot be read (no rights) under a legacy BIOS.
  testing::FakeInstance second = machine.Disks().at(0);
  // The copy keeps the model of the first disk, so the expected texts tell the two apart by their
  // number and device name.
  second.Set(u"DeviceID", testing::Text(u"/dev/sdb")).Set(u"Size", testing::Text(u"0"));
  machine.Disks().push_back(second);
  const json all = Scan(true).second;
  ASSERT_EQ(all["failures"].size(), 4U);
  // The disk entry joins two reasons: disk 1 is too small and disk 2 could not be read. One
  // requirement that was surely missed is enough to make the whole finding "not met".
  const std::pair<const char*, const char*> expected[] = {
      {"physical memory 8589934592 bytes (8.0 GiB) below the minimum 17179869184 bytes (16.0 GiB)",
       "not met"},
      {"processor architecture 5 (ARM) is not supported", "not met"},
      {"disk 1 (\\\\.\\PHYSICALDRIVE0, \"EXAMPLE SSD 500GB\"): size 500105249280 bytes (465.8 GiB) "
       "below the minimum 9999999999999999 bytes (8.9 PiB); disk 2 (/dev/sdb, \"EXAMPLE SSD "
       "500GB\"): sector 0 "
       "could not be read",
       "not met"},
      {"hotfix \"KB5005565\" on the exception list", "not met"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(all["failures"][i]["detail"], expected[i].first) << i;
    EXPECT_EQ(all["failures"][i]["finding"], expected[i].second) << i;
  }
  // A run that stops at the first failure has to describe it exactly as the full run does, detail
  // and finding included.
  EXPECT_EQ(all["failures"][0], Scan(false).second["failures"][0]);

  // Only the unread sector 0 is left: the disks could not be judged.
  dir.Write("OrxConfig.ini", "[VOLUME]\nFSSupported=NTFS\n");
  // The memory, size and hotfix rules went with the old file, and with architecture 9 the
  // processor no longer fails, which leaves one failure to find.
  machine.Cpu().Set(u"Architecture", std::int32_t{9});
  const json undetermined = Scan(false).second;
  ASSERT_EQ(undetermined["failures"].size(), 1U);
  EXPECT_EQ(undetermined["failures"][0]["code"], 5);
  EXPECT_EQ(undetermined["failures"][0]["detail"],
            "disk 2 (/dev/sdb, \"EXAMPLE SSD 500GB\"): sector 0 could not be read");
  EXPECT_EQ(undetermined["failures"][0]["finding"], "could not be determined");
}

// The terminal's failure lines after a run that listed every failure.
TEST_F(JsonResultTest, TheTerminalLineNamesTheObjectAndTheRule) {
  dir.Write("OrxConfig.ini", "[RAM]\nRAMMinSizeSupported=17179869184\n");
  // Without any sector the first disk cannot be judged either, which adds a third failure with
  // code 5 to the two of the fixture.
  machine.drives.sectors.clear();
  // The dialog is driven here and not through Scan(), because the writer needs the engine itself
  // and Scan() gives back just the report and the document.
  testing::RecordingWindow window;
  CORXPrerequisitCheckAppDlg dialog(window, Services());
  ASSERT_EQ(dialog.OnInitDialog(), std::nullopt);
  dialog.SetRunAllChecks(true);
  dialog.OnScanSystem();
  dialog.WaitForCurrentScan();
  dialog.WaitForScanThreads();
  const CommandLine options;
  std::ostringstream terminal;
  std::ostringstream document;
  std::ostringstream errors;
  ResultWriter writer(options, strings, terminal, document, errors);
  writer.RunEnded(*dialog.CurrentEngine(), 29);
  // A line adds "could not be determined" after the code when nothing was proven, and says nothing
  // extra for a requirement that was missed. The message states the minimum in MB: 17179869184 /
  // 1048576 = 16384.
  EXPECT_EQ(terminal.str(),
            "failed: System check, code 29: physical memory 8589934592 bytes (8.0 GiB) below the "
            "minimum 17179869184 bytes (16.0 GiB). Insufficient RAM. 16384 MB minimum RAM "
            "required.\n"
            "failed: CPU check, code 35: processor architecture 5 (ARM) is not supported. "
            "Incompatible CPU. Refer user documentation for more information about supported "
            "hardware.\n"
            "failed: Hard disk check, code 5, could not be determined: disk 1 "
            "(\\\\.\\PHYSICALDRIVE0, \"EXAMPLE SSD 500GB\"): sector 0 could not be read. Unable "
            "to read the  master boot record (MBR) of hard disk. This could be due to insufficient "
            "permissions, or an hardware error.\n");
  // With default options the JSON stream stays empty, so the failure lines are all that this run
  // prints.
  EXPECT_EQ(document.str(), "");
}

TEST_F(JsonResultTest, TheDocumentFollowsItsSchema) {
  // A description of the software list makes programs_listed a text. Without one it is null, as
  // the first test expects.
  machine.software.description = u"packages installed on purpose";
  const auto [report, document] = Scan(true);
  const json& inventory = document["inventory"];
  EXPECT_EQ(inventory["disks"].size(), machine.Disks().size());
  EXPECT_EQ(inventory["firmware"], "legacy BIOS");
  // The fixture's file opens only [RAM]: the other six sections are named as missing.
  EXPECT_EQ(document["schema_version"], 3);
  // The findings start with OS, and their line is 0 because a section that is absent has no line
  // in the file.
  ASSERT_EQ(document["config_findings"].size(), 6U);
  EXPECT_EQ(document["config_findings"][0]["kind"], "missing_section");
  EXPECT_EQ(document["config_findings"][0]["section"], "OS");
  EXPECT_EQ(document["config_findings"][0]["line"], 0);
  EXPECT_EQ(inventory["programs_listed"], "packages installed on purpose");
#ifdef _WIN32
  // The skip returns from the test here, so the expectations above still count on Windows.
  GTEST_SKIP() << "the schema validator is Debian's python3, which a Windows test cannot start";
#endif
  // Debian's validator, against the schema the documentation publishes.
  const std::string command =
      "/usr/bin/python3 -c \"import json, jsonschema, sys; "
      "jsonschema.validate(json.load(open(sys.argv[1])), "
      "json.load(open(sys.argv[2])))\" '" +
      (dir.Path() / "result.json").string() + "' '" ORX_SOURCE_DIR "/docs/json-result.schema.json'";
  // A document that breaks the schema makes the validator raise, Python then exits with a status
  // other than 0, and the document is printed with the failure.
  EXPECT_EQ(std::system(command.c_str()), 0) << document.dump(2);
}

// Which requirements a host was judged by: the file's fingerprint and how the download
// went, whether it replaced the file, failed, was cancelled or was not asked for.
TEST_F(JsonResultTest, TheRequirementsRecordSaysWhichFileAndHowTheDownloadWent) {
  // The two texts differ, so their fingerprints show which one the engine judged by.
  const std::string local = "[RAM]\nRAMMinSizeSupported=17179869184\n";
  const std::string served = "[RAM]\nRAMMinSizeSupported=1024\n";
  // The unreachable outcome matters just where reachable is false; the other rows fill it with a
  // value that is not used. A nullptr reason becomes JSON null, which says that there is nothing
  // to explain.
  const struct {
    const char* name;
    bool reachable;
    HttpOutcome unreachable;
    bool asked;
    const std::string& judged_by;
    const char* source;
    const char* download;
    json reason;
  } cases[] = {
      {"unreachable", false, HttpOutcome::kCouldNotConnect, true, local, "local", "failed",
       "connection refused or server unreachable"},
      {"cancelled", false, HttpOutcome::kCancelled, true, local, "local", "cancelled", "cancelled"},
      {"not asked (--no-download)", true, HttpOutcome::kCouldNotConnect, false, local, "local",
       "not asked", nullptr},
      {"downloaded", true, HttpOutcome::kCouldNotConnect, true, served, "downloaded", "succeeded",
       nullptr},
  };
  for (const auto& c : cases) {
    // Written again for each case, so that none starts from what a download before it left there.
    dir.Write("OrxConfig.ini", local);
    http.reachable = c.reachable;
    http.unreachable_outcome = c.unreachable;
    http.body = served;
    http.content_length = served.size();
    EngineServices services = Services();
    if (!c.asked) {
      // An empty address stands for --no-download. The server is reachable in this case, so a
      // request made by mistake would change the source and the fingerprint.
      services.config_file_url.clear();
    }
    // Building the engine is enough to settle the requirements; no scan is run.
    const PrecheckEngine engine(services, EngineReport::kLeavesLastReport);
    const json requirements = json::parse(
        ScanResultJson(engine, strings, {"1.2.2.1", "2026-12-15T18:21:50Z", 0}))["requirements"];
    EXPECT_EQ(requirements["path"], ConfigPath().string()) << c.name;
    EXPECT_EQ(requirements["sha256"], Sha256Hex(c.judged_by)) << c.name;
    EXPECT_EQ(requirements["source"], c.source) << c.name;
    EXPECT_EQ(requirements["download"], c.download) << c.name;
    EXPECT_EQ(requirements["download_reason"], c.reason) << c.name;
  }
}

TEST(ResultTime, IsIso8601Utc) {
  const std::string time = CurrentUtcTime();
  // Each d stands for a digit and any other character for itself, as in 2026-12-15T18:21:50Z. The
  // sizes are compared first so that the loop cannot read past the end.
  const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
  ASSERT_EQ(time.size(), shape.size()) << time;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(time[i])) != 0
                                : time[i] == shape[i])
        << time;
  }
}

}  // namespace
}  // namespace orx
