// The small Windows services on Wine's real calls: paths and names, the file steps of
// the download, the version test, the resource string table, the firmware probe.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "inventory/firmware_mode.h"
#include "platform/win32/code_page_locale.h"
#include "platform/win32/notepad_text_viewer.h"
#include "platform/win32/resource_string_table.h"
#include "platform/win32/win32_firmware.h"
#include "platform/win32/win32_kernel_services.h"
#include "platform/win32/win32_os_version_query.h"
#include "report/report_locale.h"
#include "resources/resource.h"

namespace orx {
namespace {

namespace fs = std::filesystem;

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("orx win32 test " + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    for (const auto& entry : fs::directory_iterator(folder_)) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder_);
  }
  fs::path Write(const std::string& name, const std::string& text) const {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder_;
  Win32KernelServices kernel_;
};

TEST_F(ScratchFolder, NamesThisProgramThisComputerAndTheSystemFolder) {
  const std::optional<fs::path> program = kernel_.ExecutablePath();
  ASSERT_TRUE(program.has_value());
  EXPECT_EQ(program->filename(), "orx_win32_tests.exe");
  EXPECT_TRUE(program->is_absolute());

  std::array<wchar_t, MAX_COMPUTERNAME_LENGTH + 1> name{};
  DWORD length = name.size();
  ASSERT_NE(GetComputerNameW(name.data(), &length), 0);
  EXPECT_EQ(kernel_.ComputerName(), std::u16string(name.data(), name.data() + length));

  const std::optional<fs::path> system = kernel_.SystemFolder();
  ASSERT_TRUE(system.has_value());
  EXPECT_TRUE(fs::exists(*system / "notepad.exe")) << system->string();
}

TEST_F(ScratchFolder, ReplacesAtomicallyButLeavesReadOnlyFilesAndFoldersAlone) {
  const fs::path target = Write("OrxConfig.ini", "old");
  const fs::path download = Write("downloaded_orxConfig.ini", "new");
  EXPECT_TRUE(kernel_.ForceFileToDisk(download));
  ASSERT_TRUE(kernel_.ReplaceFileAtomically(download, target));
  EXPECT_EQ(Read(target), "new");
  EXPECT_FALSE(fs::exists(download));

  const fs::path second = Write("downloaded_orxConfig.ini", "newer");
  ASSERT_NE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY), 0);
  EXPECT_FALSE(kernel_.ReplaceFileAtomically(second, target));
  EXPECT_EQ(Read(target), "new");

  fs::create_directory(folder_ / "folder.ini");
  EXPECT_FALSE(kernel_.ReplaceFileAtomically(second, folder_ / "folder.ini"));
  EXPECT_FALSE(kernel_.FileIsReadable(folder_ / "folder.ini"));
  EXPECT_TRUE(kernel_.FileIsReadable(second));
  EXPECT_TRUE(kernel_.RemoveFile(second));
  EXPECT_FALSE(kernel_.RemoveFile(second));
  EXPECT_FALSE(kernel_.FileIsReadable(second));
}

TEST(NotepadCommandLine, QuotesBothPathsSoBlanksStayInside) {
  EXPECT_EQ(NotepadCommandLine(L"C:\\windows\\system32\\notepad.exe", L"C:\\My Tools\\PC 1.txt"),
            L"\"C:\\windows\\system32\\notepad.exe\" \"C:\\My Tools\\PC 1.txt\"");
}

TEST(Win32OsVersionQuery, AnswersForTheRunningSystem) {
  // A fresh Wine prefix reports Windows 7 SP1 (6.1.7601).
  const Win32OsVersionQuery version;
  EXPECT_TRUE(version.IsAtLeast(6, 0, 0));
  EXPECT_TRUE(version.IsAtLeast(5, 2, 0));
  // The parts are compared in order: 6.1 is past 6.0 whatever the service pack.
  EXPECT_TRUE(version.IsAtLeast(6, 0, 99));
  EXPECT_TRUE(version.IsAtLeast(6, 1, 1));
  EXPECT_FALSE(version.IsAtLeast(6, 1, 2));
  EXPECT_FALSE(version.IsAtLeast(99, 0, 0));
}

TEST(ResourceStringTable, GivesTheScriptsTextsExactlyAndNothingForUnknownIds) {
  const ResourceStringTable strings;
  EXPECT_EQ(strings.Load(IDS_TOOL_READY), u"Tool is ready for use..");
  EXPECT_EQ(strings.Load(IDS_OS_PASS), u"OS Test PASS...       ");
  EXPECT_EQ(strings.Load(IDS_WARNINGS_HEADER), u"\r\n\n\n WARNINGS : \r\n");
  EXPECT_EQ(strings.Load(IDS_HDD_DETAILS), u"Hard Disk Details...\t\t\t\t\t\tDisc Count: ");
  EXPECT_EQ(strings.Load(99), u"");
}

// The euro sign stands in code page 1252 but not in Latin-1, so it tells the system's
// code page from the C library's low-byte conversion; Cyrillic and a character beyond the
// basic plane have no form in it.
TEST(AnsiCodePageLocale, TheReportIsInTheSystemCodePageWithQuestionMarksForTheRest) {
  if (GetACP() != 1252) {
    GTEST_SKIP() << "the expected bytes are those of code page 1252, this system uses " << GetACP();
  }
  const ReportLocale report(AnsiCodePageLocale());
  EXPECT_EQ(report.Encode(u"K\u00FCche \u20AC \u0416 \U0001F600"),
            "K\xFC"
            "che \x80 ? ?");
  EXPECT_EQ(report.FormatSigned(-1234567), u"-1234567");
  EXPECT_EQ(report.FormatUnsigned(8589934592U), u"8589934592");
}

TEST(Win32Firmware, WithoutFirmwareVariablesTheMachineCountsAsLegacyBios) {
  // Wine has no firmware variables: the probe fails with ERROR_INVALID_FUNCTION, which
  // is what a Windows machine booted from a legacy BIOS answers.
  Win32Firmware firmware;
  EXPECT_EQ(firmware.ProbeEmptyVariable(), FirmwareProbe::kNoFirmwareVariables);
  // The error codes of a real machine, which Wine never gives.
  EXPECT_EQ(FirmwareProbeFrom(0, ERROR_NOACCESS), FirmwareProbe::kVariablesPresent);
  EXPECT_EQ(FirmwareProbeFrom(0, ERROR_PRIVILEGE_NOT_HELD), FirmwareProbe::kPrivilegeNeeded);
  EXPECT_EQ(FirmwareProbeFrom(0, ERROR_ACCESS_DENIED), FirmwareProbe::kOtherFailure);
  EXPECT_EQ(FirmwareProbeFrom(4, ERROR_SUCCESS), FirmwareProbe::kValueRead);
  std::array<std::byte, 1024> buffer{};
  EXPECT_EQ(firmware.ReadBootOrder(buffer), 0U);
  FirmwareModeDetector detector(firmware);
  EXPECT_FALSE(detector.DetectFirmwareMode());
}

}  // namespace
}  // namespace orx
