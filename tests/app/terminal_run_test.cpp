// The run's frame both programs share: where the status lines and the JSON document go,
// and the exit code when the JSON result could not be written.
#include "app/terminal_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/main_dialog.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

// A terminal front end is never touched here: the application below ends at once.
class UnusedFrontEnd final : public FrontEnd {
 public:
  MainWindow& Window() override { throw std::logic_error("no window"); }
  int RunModal(DialogCommands& /*dialog*/) override { return -1; }
  int ExitCodeFor(StartupRefusal /*refusal*/) override { return -1; }
};

// An application whose run is a scan that has already ended with `exit_code`.
class EndedScan final : public Application {
 public:
  EndedScan(RunObserver& observer, const PrecheckEngine& engine, int exit_code)
      : observer_(observer), engine_(engine), exit_code_(exit_code) {}
  int Run(FrontEnd& /*front_end*/) override {
    observer_.RunEnded(engine_, exit_code_);
    return exit_code_;
  }

 private:
  RunObserver& observer_;
  const PrecheckEngine& engine_;
  int exit_code_;
};

class TerminalRunTest : public testing::ProgramFolderTest {
 protected:
  TerminalRunTest() : dialog(window, Services()) {
    // One failure: too little memory.
    dir.Write("OrxConfig.ini", "[RAM]\nRAMMinSizeSupported=17179869184\n");
    EXPECT_EQ(dialog.OnInitDialog(), std::nullopt);
    dialog.OnScanSystem();
    dialog.WaitForCurrentScan();
    dialog.WaitForScanThreads();
  }

  testing::RecordingWindow window;
  CORXPrerequisitCheckAppDlg dialog;
};

TEST_F(TerminalRunTest, StatusLinesDocumentAndExitCode) {
  const std::string failure_line = "failed: System check, code 29: ";
  struct Case {
    const char* name;
    std::optional<std::string> json_path;  // relative to the program folder, or "-"
    bool status_on_error_stream;
    bool document_on_standard_output;
    int exit_code;
  };
  const Case cases[] = {
      {"no JSON result", std::nullopt, false, false, 29},
      {"JSON document on standard output", "-", true, true, 29},
      {"JSON file", "result.json", false, false, 29},
      {"JSON file in a missing folder", "missing/result.json", false, false, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandLine options;
    if (c.json_path) {
      options.json_path = *c.json_path == "-" ? "-" : (dir.Path() / *c.json_path).string();
    }
    std::ostringstream out;
    std::ostringstream err;
    TerminalRun run(options, strings, out, err);
    EXPECT_EQ(&run.StatusStream(), c.status_on_error_stream ? static_cast<std::ostream*>(&err)
                                                            : static_cast<std::ostream*>(&out));
    EndedScan app(run.Results(), *dialog.CurrentEngine(), 29);
    UnusedFrontEnd terminal;
    EXPECT_EQ(run.Run(app, terminal), c.exit_code);

    const std::string status = (c.status_on_error_stream ? err : out).str();
    EXPECT_EQ(status.rfind(failure_line, 0), 0U) << status;
    if (c.document_on_standard_output) {
      const std::string document = out.str();
      EXPECT_EQ(nlohmann::json::parse(document)["result_code"], 29) << document;
    }
    if (c.exit_code == kResultNotWrittenExitCode) {
      EXPECT_NE(err.str().find("The JSON result could not be written to " + *options.json_path),
                std::string::npos)
          << err.str();
    } else if (c.json_path && *c.json_path != "-") {
      EXPECT_EQ(nlohmann::json::parse(testing::ReadBytes(dir.Path() / *c.json_path))["result_code"],
                29);
    }
  }
}

}  // namespace
}  // namespace orx
