// The JSON result of real scans over a fake machine, checked against its schema, and the
// --all-checks run that lists every failure while the report keeps the first.
#include "app/json_result.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/main_dialog.h"
#include "app/result_writer.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

using nlohmann::json;

class JsonResultTest : public testing::ProgramFolderTest {
 protected:
  JsonResultTest() {
    // Two problems: too little memory (the System check) and an ARM processor.
    dir.Write("OrxConfig.ini", "[RAM]\nRAMMinSizeSupported=17179869184\n");
    machine.Cpu().Set(u"Architecture", std::int32_t{5});
  }
  // Runs one scan; the report's bytes and the document.
  std::pair<std::string, json> Scan(bool all_checks) {
    testing::RecordingWindow window;
    CORXPrerequisitCheckAppDlg dialog(window, Services());
    EXPECT_EQ(dialog.OnInitDialog(), std::nullopt);
    dialog.SetRunAllChecks(all_checks);
    dialog.OnScanSystem();
    dialog.WaitForCurrentScan();
    dialog.WaitForScanThreads();
    const std::string text =
        ScanResultJson(*dialog.CurrentEngine(), strings, {"1.2.2.1", "2026-12-15T18:21:50Z", 29});
    std::ofstream(dir.Path() / "result.json") << text;
    return {Report(), json::parse(text)};
  }
};

TEST_F(JsonResultTest, AllChecksListsEveryFailureAndTheReportKeepsTheFirst) {
  const auto [first_only_report, first_only] = Scan(false);
  const auto [all_report, all] = Scan(true);
  EXPECT_EQ(all_report, first_only_report);

  EXPECT_EQ(first_only["result_code"], 29);
  EXPECT_EQ(first_only["failures"].size(), 1U);
  EXPECT_TRUE(first_only["inventory"]["programs_listed"].is_null());  // the whole list
  EXPECT_EQ(all["result_code"], 29);
  EXPECT_EQ(all["failed_check"], "System");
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

// A check that gives no detail of its own (the hard disk check) must not inherit the
// detail of the failure before it.
TEST_F(JsonResultTest, EachFailureCarriesOnlyItsOwnDetail) {
  dir.Write(
      "OrxConfig.ini",
      "[RAM]\nRAMMinSizeSupported=17179869184\n[HDD]\nHDDMinSizeSupported=9999999999999999\n");
  const json all = Scan(true).second;
  ASSERT_EQ(all["failures"].size(), 3U);
  EXPECT_EQ(all["failures"][1]["detail"], "CPU Test FAIL With Error Code: 35");
  EXPECT_EQ(all["failures"][2]["check"], "Hard disk");
  EXPECT_EQ(all["failures"][2]["detail"], "");
  EXPECT_EQ(all["failures"][0], Scan(false).second["failures"][0]);
}

TEST_F(JsonResultTest, TheDocumentFollowsItsSchema) {
  machine.software.description = u"packages installed on purpose";
  const auto [report, document] = Scan(true);
  const json& inventory = document["inventory"];
  EXPECT_EQ(inventory["disks"].size(), machine.Disks().size());
  EXPECT_EQ(inventory["firmware"], "legacy BIOS");
  // The fixture's file opens only [RAM]: the other six sections are named as missing.
  EXPECT_EQ(document["schema_version"], 2);
  ASSERT_EQ(document["config_findings"].size(), 6U);
  EXPECT_EQ(document["config_findings"][0]["kind"], "missing_section");
  EXPECT_EQ(document["config_findings"][0]["section"], "OS");
  EXPECT_EQ(document["config_findings"][0]["line"], 0);
  EXPECT_EQ(inventory["programs_listed"], "packages installed on purpose");
#ifdef _WIN32
  GTEST_SKIP() << "the schema validator is Debian's python3, which a Windows test cannot start";
#endif
  // Debian's validator, against the schema the documentation publishes.
  const std::string command =
      "/usr/bin/python3 -c \"import json, jsonschema, sys; "
      "jsonschema.validate(json.load(open(sys.argv[1])), "
      "json.load(open(sys.argv[2])))\" '" +
      (dir.Path() / "result.json").string() + "' '" ORX_SOURCE_DIR "/docs/json-result.schema.json'";
  EXPECT_EQ(std::system(command.c_str()), 0) << document.dump(2);
}

TEST(ResultTime, IsIso8601Utc) {
  const std::string time = CurrentUtcTime();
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
