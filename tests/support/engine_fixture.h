// A program folder in a temporary directory with fake platform services around it.
#ifndef ORX_TESTS_SUPPORT_ENGINE_FIXTURE_H
#define ORX_TESTS_SUPPORT_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <locale>

#include "app/app_services.h"
#include "checks/engine_services.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orx::testing {

class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest() { kernel.executable = dir.Path() / "orx-precheck"; }

  EngineServices Engine() {
    return {
        kernel, http, strings, pauser, "http://config.test/OrxConfig.ini", std::locale::classic()};
  }
  AppServices App() {
    return {kernel,
            http,
            strings,
            pauser,
            version,
            "http://config.test/OrxConfig.ini",
            std::locale::classic()};
  }
  std::filesystem::path ConfigPath() const { return dir.Path() / "OrxConfig.ini"; }
  std::filesystem::path ReportPath() const { return dir.Path() / "TESTPC.txt"; }

  TempDir dir;
  FakeKernel kernel;
  FakeHttp http;
  BuiltInStringTable strings;
  NoPause pauser;
  FixedVersion version;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_ENGINE_FIXTURE_H
