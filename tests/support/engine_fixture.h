// A program folder in a temporary directory with fake platform services around it.
#ifndef ORX_TESTS_SUPPORT_ENGINE_FIXTURE_H
#define ORX_TESTS_SUPPORT_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <locale>
#include <string>

#include "checks/engine_services.h"
#include "inventory/firmware_mode.h"
#include "support/fake_machine.h"
#include "support/fakes.h"
#include "support/resource_string_table.h"
#include "support/temp_dir.h"

namespace orx::testing {

class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest() { kernel.executable = dir.Path() / "orx-precheck"; }

  // The fixture's services, with the table, pauses and HTTP client given.
  EngineServices Services(const StringTable& table, Pauser& pauses, HttpClient& client) {
    return {kernel,
            client,
            table,
            pauses,
            version,
            machine.records,
            machine.software,
            machine.drives,
            firmware_mode,
            "http://config.test/OrxConfig.ini",
            report_locale};
  }
  EngineServices Services(const StringTable& table) { return Services(table, pauser, http); }
  EngineServices Services() { return Services(strings); }
  std::filesystem::path ConfigPath() const { return dir.Path() / "OrxConfig.ini"; }
  std::filesystem::path ReportPath() const { return dir.Path() / "TESTPC.txt"; }
  // The report's bytes as they are on disk.
  std::string Report() const {
    std::ifstream in(ReportPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempDir dir;
  FakeKernel kernel;
  FakeHttp http;
  ResourceStringTable strings;
  NoPause pauser;
  FixedVersion version;
  FakeMachine machine;
  FirmwareModeDetector firmware_mode{machine.firmware};
  std::locale report_locale = std::locale::classic();
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_ENGINE_FIXTURE_H
